#include "cloudcontacts/ContactsApplications.h"

#include <QFile>
#include <QSettings>
#include <QtGlobal>
#include <iterator>
#include <utility>

namespace {

const QString kGroup = QStringLiteral("Applications");

// Key name and member of each value, in the file's order.
const std::pair<const char*, QString TContactsApplications::*> kValues[] = {
    {"GoogleKey", &TContactsApplications::GoogleKey},
    {"GoogleSecret", &TContactsApplications::GoogleSecret},
    {"MicrosoftKey", &TContactsApplications::MicrosoftKey},
    {"MicrosoftSecret", &TContactsApplications::MicrosoftSecret},
    {"MicrosoftOutlookRedirectAddress", &TContactsApplications::MicrosoftOutlookRedirectAddress},
};
constexpr int kRequiredValues = 4;  // the keys and secrets; an empty one is still a value

}  // namespace

const QString& TContactsApplications::Key(TApplication application) const {
  return application == TApplication::Google ? GoogleKey : MicrosoftKey;
}

const QString& TContactsApplications::Secret(TApplication application) const {
  return application == TApplication::Google ? GoogleSecret : MicrosoftSecret;
}

TContactsApplications TContactsApplications::Load() {
  const QString path = qEnvironmentVariable(kContactsApplicationsVariable);
  if (path.isEmpty()) {
    throw EContactsApplicationsError(
        QStringLiteral("The contacts applications file is not set (%1).")
            .arg(kContactsApplicationsVariable));
  }
  return Load(path);
}

TContactsApplications TContactsApplications::Load(const QString& path) {
  QFile probe(path);
  if (!probe.open(QIODevice::ReadOnly)) {
    throw EContactsApplicationsError(
        QStringLiteral("The contacts applications file %1 cannot be read: %2")
            .arg(path, probe.errorString()));
  }
  QSettings file(path, QSettings::IniFormat);
  file.beginGroup(kGroup);
  TContactsApplications result;
  for (int i = 0; i < int(std::size(kValues)); ++i) {
    const QString key = QString::fromLatin1(kValues[i].first);
    if (i < kRequiredValues && !file.contains(key)) {
      throw EContactsApplicationsError(
          QStringLiteral("The contacts applications file %1 has no value %2.").arg(path, key));
    }
    result.*kValues[i].second = file.value(key).toString();
  }
  return result;
}

void TContactsApplications::Save(const QString& path) const {
  {
    QSettings file(path, QSettings::IniFormat);
    file.clear();
    file.beginGroup(kGroup);
    for (const auto& [key, member] : kValues)
      file.setValue(QString::fromLatin1(key), this->*member);
    file.endGroup();
    file.sync();
    if (file.status() != QSettings::NoError) {
      throw EContactsApplicationsError(
          QStringLiteral("The contacts applications file %1 cannot be written.").arg(path));
    }
  }
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}
