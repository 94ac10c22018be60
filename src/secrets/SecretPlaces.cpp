#include "secrets/SecretPlaces.h"

#include <QFileInfo>
#include <QtGlobal>
#include <filesystem>

#include "platform/WindowsHost.h"
#include "system/SystemRoutines.h"
#include "system/WideText.h"

namespace {

constexpr int kCsidlCommonAppData = 35;

struct Place {
  const char* variable;
  const char* fileName;
  const char* setupVerb;
};

const Place& placeOf(SecretFile file) {
  static const Place places[] = {
      {kCipherKeyFileVariable, "cipher.key", "key"},
      {kConnectionFileVariable, "connection.conf", "connection"},
      {kContactsApplicationsVariable, "contacts-applications.ini", "contacts"},
  };
  return places[int(file)];
}

}  // namespace

QString secretFilePath(SecretFile file) {
  const Place& place = placeOf(file);
  const QString named = qEnvironmentVariable(place.variable);
  if (!named.isEmpty()) return named;
  if (!platform::hostIsSet()) return {};  // a setup tool: only the variable names files
  const QString folder = getSpecialFolder(kCsidlCommonAppData);
  if (folder.isEmpty()) return {};
  return nativeFileName(includeTrailingPathDelimiter(folder) +
                        QStringLiteral("Norvalex Software\\Ringlark 5\\") +
                        QString::fromLatin1(place.fileName));
}

QString shownSecretFilePath(const QString& path) {
  if (path.isEmpty() || !platform::hostIsSet()) return path;
  return qtext(platform::host().windowsPath(std::filesystem::path(path.toStdU16String())));
}

bool secretFileNamedByVariable(SecretFile file) {
  return !qEnvironmentVariableIsEmpty(placeOf(file).variable);
}

bool secretFileNotSetUp(SecretFile file, const QString& path) {
  return path.isEmpty() || (!secretFileNamedByVariable(file) && !QFileInfo::exists(path));
}

const char* secretFileVariable(SecretFile file) {
  return placeOf(file).variable;
}

QString secretFileSetupCommand(SecretFile file) {
  return QStringLiteral("ControlCenter setup ") + QString::fromLatin1(placeOf(file).setupVerb);
}
