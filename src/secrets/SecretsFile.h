#pragma once
// Owner-only files of enciphered secrets that the setup writes (database connection, contacts
// applications): one group of named values, the first ones required. Error is the caller's
// exception type, constructed from a QString message.
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstddef>
#include <istream>
#include <string>
#include <utility>

#include "secrets/Cipher.h"
#include "secrets/SecretPlaces.h"
#include "system/OwnerOnlyFile.h"
#include "system/SystemRoutines.h"

// A secrets file holds a few enciphered lines.
inline constexpr qint64 kMaximumSecretsFileSize = 64 * 1024;

template <class Record>
using SecretField = std::pair<const char*, QString Record::*>;

// The file named by its environment variable, else its default place; description starts the
// messages ("The ... file"). A default file not written yet is explained with its command.
template <class Error>
QString secretsFilePath(SecretFile secret, const QString& description) {
  const QString path = secretFilePath(secret);
  const QString variable = QString::fromLatin1(secretFileVariable(secret));
  if (path.isEmpty()) throw Error(QStringLiteral("%1 is not set (%2).").arg(description, variable));
  if (secretFileNotSetUp(secret, path)) {
    throw Error(
        QStringLiteral("%1 %2 has not been written yet. Write it with \"%3\", or name "
                       "another file in %4.")
            .arg(description, shownSecretFilePath(path), secretFileSetupCommand(secret), variable));
  }
  return path;
}

template <class Record, class Error, std::size_t N>
Record loadSecretsFile(const QString& path, const QString& description, const QString& group,
                       const SecretField<Record> (&values)[N], int requiredValues) {
  const OwnerOnlyContent content = readOwnerOnly(path, kMaximumSecretsFileSize);
  const QString shown = shownSecretFilePath(path);
  if (!content.unreadable.isEmpty())
    throw Error(
        QStringLiteral("%1 %2 cannot be read: %3").arg(description, shown, content.unreadable));
  if (!content.shared.isEmpty())
    throw Error(
        QStringLiteral("%1 %2 %3; %4.").arg(description, shown, content.shared, ownerOnlyRemedy()));
  // Parsed from the bytes checked, in a folder only the owner may enter.
  const QTemporaryDir folder;
  const QString copy = folder.filePath(QStringLiteral("read.ini"));
  QFile copied(copy);
  if (!folder.isValid() || !copied.open(QIODevice::WriteOnly) ||
      copied.write(content.bytes) != content.bytes.size() || !copied.flush())
    throw Error(QStringLiteral("%1 %2 cannot be read.").arg(description, shown));
  copied.close();
  QSettings file(copy, QSettings::IniFormat);
  file.beginGroup(group);
  Record result;
  for (int i = 0; i < int(N); ++i) {
    const QString key = QString::fromLatin1(values[i].first);
    if (i < requiredValues && !file.contains(key))
      throw Error(QStringLiteral("%1 %2 has no value %3.")
                      .arg(description, shownSecretFilePath(path), key));
    result.*values[i].second = file.value(key).toString();
  }
  return result;
}

// The required values of a record from the setup's standard input, one a line (a Windows line
// end allowed), each enciphered under the installation's key: no process list shows them.
template <class Record, class Error, std::size_t N>
Record readSecretLines(std::istream& in, const SecretField<Record> (&values)[N],
                       int requiredValues) {
  Record record;
  for (int i = 0; i < requiredValues; ++i) {
    std::string line;
    if (!std::getline(in, line))
      throw Error(QStringLiteral("standard input ended before the value %1")
                      .arg(QString::fromLatin1(values[i].first)));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    record.*values[i].second = encryptString(QString::fromStdString(line));
  }
  return record;
}

template <class Record, class Error, std::size_t N>
void saveSecretsFile(const Record& record, const QString& path, const QString& description,
                     const QString& group, const SecretField<Record> (&values)[N]) {
  // Composed in a folder only the owner may enter, then written owner-only from the first byte.
  const QTemporaryDir folder;
  const QString draft = folder.filePath(QStringLiteral("draft.ini"));
  {
    QSettings file(draft, QSettings::IniFormat);
    file.beginGroup(group);
    for (const auto& [key, member] : values)
      file.setValue(QString::fromLatin1(key), record.*member);
    file.endGroup();
    file.sync();
    if (!folder.isValid() || file.status() != QSettings::NoError)
      throw Error(
          QStringLiteral("%1 %2 cannot be written.").arg(description, shownSecretFilePath(path)));
  }
  QFile composed(draft);
  if (!composed.open(QIODevice::ReadOnly))
    throw Error(
        QStringLiteral("%1 %2 cannot be written.").arg(description, shownSecretFilePath(path)));
  const QString failure = writeOwnerOnly(path, composed.readAll());
  if (!failure.isEmpty())
    throw Error(QStringLiteral("%1 %2 cannot be written: %3")
                    .arg(description, shownSecretFilePath(path), failure));
}
