#include "common/IniSettings.h"

#include <filesystem>

#include "common/CommonMethods.h"
#include "common/WideText.h"
#include "platform/WindowsHost.h"

namespace {

QString NativeText(const std::filesystem::path& path) {
  return QString::fromStdU16String(path.u16string());
}

IniFile SettingsFile(const QString& IniFilename) {
  const QString windowsPath = GetSettingsFolder() + u'\\' + IniFilename;
  return IniFile(NativeText(platform::host().nativePath(wide(windowsPath))), windowsPath);
}

}  // namespace

IniSettings::IniSettings(const QString& IniFilename) : IniFile(SettingsFile(IniFilename)) {
  ForceDirectories(GetSettingsFolder());
}
