#pragma once
// Reads and writes settings rows, each file opened once however many of its rows are touched.
// Writes change the files in memory; Save replaces each written file once, in the order the rows
// first named them. Without Save (a load, or a save left by an exception) nothing is written.
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "settingsfiles/IniSettings.h"
#include "settingsfiles/SettingRow.h"

class SettingsFiles {
 public:
  // The stored value in the row's type; the default when missing or not of that form.
  SettingValue read(const SettingRow& row);
  // The value must be of the row's type (std::logic_error otherwise).
  void write(const SettingRow& row, const SettingValue& value);
  void save();

 private:
  IniSettings& settingsFile(const QString& name);

  std::vector<std::pair<QString, std::unique_ptr<IniSettings>>> m_files;
};

// One row on its own.
template <class T>
T readSetting(const SettingRow& row) {
  return std::get<T>(SettingsFiles().read(row));
}

void writeSetting(const SettingRow& row, const SettingValue& value);
