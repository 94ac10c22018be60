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

TIniSettings::TIniSettings(const QString& IniFilename) : FIniFile(SettingsFile(IniFilename)) {
  ForceDirectories(GetSettingsFolder());
}

bool TIniSettings::ReadBool(const QString& Section, const QString& KeyName, bool DefaultValue) {
  return FIniFile.ReadBool(Section, KeyName, DefaultValue);
}

void TIniSettings::WriteBool(const QString& Section, const QString& KeyName, bool KeyValue) {
  FIniFile.WriteBool(Section, KeyName, KeyValue);
}

qint32 TIniSettings::ReadInteger(const QString& Section, const QString& KeyName,
                                 qint32 DefaultValue) {
  return FIniFile.ReadInteger(Section, KeyName, DefaultValue);
}

void TIniSettings::WriteInteger(const QString& Section, const QString& KeyName, qint32 KeyValue) {
  FIniFile.WriteInteger(Section, KeyName, KeyValue);
}

QString TIniSettings::ReadString(const QString& Section, const QString& KeyName,
                                 const QString& DefaultValue) {
  return FIniFile.ReadString(Section, KeyName, DefaultValue);
}

void TIniSettings::WriteString(const QString& Section, const QString& KeyName,
                               const QString& KeyValue) {
  FIniFile.WriteString(Section, KeyName, KeyValue);
}

QTime TIniSettings::ReadTime(const QString& Section, const QString& KeyName,
                             const QTime& DefaultValue) {
  return FIniFile.ReadTime(Section, KeyName, DefaultValue);
}

void TIniSettings::WriteTime(const QString& Section, const QString& KeyName,
                             const QTime& KeyValue) {
  FIniFile.WriteTime(Section, KeyName, KeyValue);
}

void TIniSettings::BeginUpdate() {
  FIniFile.BeginUpdate();
}

void TIniSettings::EndUpdate() {
  FIniFile.EndUpdate();
}
