#include "database/ConnectionFile.h"

#include <QFile>
#include <QSettings>
#include <QtGlobal>
#include <utility>

namespace {

const QString kGroup = QStringLiteral("Connection");

// Key name and member of each value, in the file's order.
const std::pair<const char*, QString TConnectionFile::*> kValues[] = {
    {"Signature", &TConnectionFile::Signature},
    {"EncryptionPassword", &TConnectionFile::EncryptionPassword},
    {"LoginUser", &TConnectionFile::LoginUser},
    {"LoginPassword", &TConnectionFile::LoginPassword},
    {"RootCertificate", &TConnectionFile::RootCertificate},
    {"ClientCertificate", &TConnectionFile::ClientCertificate},
    {"ClientKey", &TConnectionFile::ClientKey},
};
constexpr int kRequiredValues = 4;  // the four secrets; an empty one is still a value

}  // namespace

TConnectionFile TConnectionFile::Load() {
  const QString path = qEnvironmentVariable(kConnectionFileVariable);
  if (path.isEmpty()) {
    throw EConnectionFileError(QStringLiteral("The database connection file is not set (%1).")
                                   .arg(kConnectionFileVariable));
  }
  return Load(path);
}

TConnectionFile TConnectionFile::Load(const QString& path) {
  QFile probe(path);
  if (!probe.open(QIODevice::ReadOnly)) {
    throw EConnectionFileError(QStringLiteral("The database connection file %1 cannot be read: %2")
                                   .arg(path, probe.errorString()));
  }
  QSettings file(path, QSettings::IniFormat);
  file.beginGroup(kGroup);
  TConnectionFile result;
  for (int i = 0; i < int(std::size(kValues)); ++i) {
    const QString key = QString::fromLatin1(kValues[i].first);
    if (i < kRequiredValues && !file.contains(key)) {
      throw EConnectionFileError(
          QStringLiteral("The database connection file %1 has no value %2.").arg(path, key));
    }
    result.*kValues[i].second = file.value(key).toString();
  }
  return result;
}

void TConnectionFile::Save(const QString& path) const {
  {
    QSettings file(path, QSettings::IniFormat);
    file.clear();
    file.beginGroup(kGroup);
    for (const auto& [key, member] : kValues)
      file.setValue(QString::fromLatin1(key), this->*member);
    file.endGroup();
    file.sync();
    if (file.status() != QSettings::NoError) {
      throw EConnectionFileError(
          QStringLiteral("The database connection file %1 cannot be written.").arg(path));
    }
  }
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}
