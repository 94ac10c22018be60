#include "common/SecretPlaces.h"

#include <QFileInfo>
#include <QtGlobal>

#include "common/CommonMethods.h"
#include "platform/WindowsHost.h"

namespace {

constexpr int kCsidlCommonAppData = 35;

struct Place {
  const char* variable;
  const char* fileName;
  const char* setupVerb;
};

const Place& PlaceOf(SecretFile file) {
  static const Place places[] = {
      {kCipherKeyFileVariable, "cipher.key", "key"},
      {kConnectionFileVariable, "connection.conf", "connection"},
      {kContactsApplicationsVariable, "contacts-applications.ini", "contacts"},
  };
  return places[int(file)];
}

}  // namespace

QString SecretFilePath(SecretFile file) {
  const Place& place = PlaceOf(file);
  const QString named = qEnvironmentVariable(place.variable);
  if (!named.isEmpty()) return named;
  if (!platform::hostIsSet()) return {};  // a setup tool: only the variable names files
  const QString folder = GetSpecialFolder(kCsidlCommonAppData);
  if (folder.isEmpty()) return {};
  return NativeFileName(IncludeTrailingPathDelimiter(folder) +
                        QStringLiteral("Norvalex Software\\Ringlark 5\\") +
                        QString::fromLatin1(place.fileName));
}

bool SecretFileNamedByVariable(SecretFile file) {
  return !qEnvironmentVariableIsEmpty(PlaceOf(file).variable);
}

bool SecretFileNotSetUp(SecretFile file, const QString& path) {
  return path.isEmpty() || (!SecretFileNamedByVariable(file) && !QFileInfo::exists(path));
}

const char* SecretFileVariable(SecretFile file) {
  return PlaceOf(file).variable;
}

QString SecretFileSetupCommand(SecretFile file) {
  return QStringLiteral("ControlCenter setup ") + QString::fromLatin1(PlaceOf(file).setupVerb);
}
