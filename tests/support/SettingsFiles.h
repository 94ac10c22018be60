#pragma once
// The settings files of a test machine (its common documents folder is the simulated machine's
// default), read and written as raw bytes.
#include <filesystem>
#include <string>

#include "support/TestMachine.h"

inline std::wstring settingsFilePath(const std::string& fileName) {
  return L"C:\\Users\\Public\\Documents\\Norvalex Software\\Ringlark 5\\" +
         std::wstring(fileName.begin(), fileName.end());
}

inline bool settingsFileExists(TestMachine& machine, const std::string& fileName) {
  return std::filesystem::exists(machine.host().nativePath(settingsFilePath(fileName)));
}

inline std::string readSettingsFile(TestMachine& machine, const std::string& fileName) {
  return machine.readFile(settingsFilePath(fileName));
}

inline void writeSettingsFile(TestMachine& machine, const std::string& fileName,
                              const std::string& bytes) {
  machine.writeFile(settingsFilePath(fileName), bytes);
}

// The help topic the last Help button asked the help program for.
inline std::wstring lastHelpTopicPage(TestMachine& machine) {
  const auto launches = machine.host().launches();
  return launches.empty() ? std::wstring() : launches.back().parameters;
}
