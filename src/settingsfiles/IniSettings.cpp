#include "settingsfiles/IniSettings.h"

#include <filesystem>

#include "platform/WindowsHost.h"
#include "system/ProgramFolders.h"
#include "system/SystemRoutines.h"
#include "system/WideText.h"

namespace {

QString nativeText(const std::filesystem::path& path) {
  return QString::fromStdU16String(path.u16string());
}

IniFile settingsFile(const QString& fileName) {
  const QString windowsPath = getSettingsFolder() + u'\\' + fileName;
  return IniFile(nativeText(platform::host().nativePath(wide(windowsPath))), windowsPath);
}

}  // namespace

IniSettings::IniSettings(const QString& fileName) : IniFile(settingsFile(fileName)) {
  ensureProgramFolder(ProgramFolder::Settings);
}
