#pragma once
// The settings files of a test machine (its common documents folder is the simulated machine's
// default), read and written as raw bytes.
#include <filesystem>
#include <string>

#include "support/TestMachine.h"

inline std::wstring SettingsFilePath(const std::string& fileName) {
  return L"C:\\Users\\Public\\Documents\\Norvalex Software\\Ringlark 5\\" +
         std::wstring(fileName.begin(), fileName.end());
}

inline bool SettingsFileExists(TestMachine& machine, const std::string& fileName) {
  return std::filesystem::exists(machine.host().nativePath(SettingsFilePath(fileName)));
}

inline std::string ReadSettingsFile(TestMachine& machine, const std::string& fileName) {
  return machine.readFile(SettingsFilePath(fileName));
}

inline void WriteSettingsFile(TestMachine& machine, const std::string& fileName,
                              const std::string& bytes) {
  machine.writeFile(SettingsFilePath(fileName), bytes);
}

// The help topic the last Help button asked the help program for.
inline std::wstring LastHelpTopicPage(TestMachine& machine) {
  const auto launches = machine.host().launches();
  return launches.empty() ? std::wstring() : launches.back().parameters;
}
