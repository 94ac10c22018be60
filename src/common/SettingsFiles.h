#pragma once
// Reads and writes settings rows, each file opened once however many of its rows are touched.
// Writes change the files in memory; Save replaces each written file once, in the order the rows
// first named them. Without Save (a load, or a save left by an exception) nothing is written.
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "common/IniSettings.h"
#include "common/SettingRow.h"

class TSettingsFiles {
 public:
  // The stored value in the row's type; the default when missing or not of that form.
  TSettingValue Read(const TSettingRow& row);
  // The value must be of the row's type (std::logic_error otherwise).
  void Write(const TSettingRow& row, const TSettingValue& value);
  void Save();

 private:
  TIniSettings& File(const QString& name);

  std::vector<std::pair<QString, std::unique_ptr<TIniSettings>>> FFiles;
};

// One row on its own.
template <class T>
T ReadSetting(const TSettingRow& row) {
  return std::get<T>(TSettingsFiles().Read(row));
}

void WriteSetting(const TSettingRow& row, const TSettingValue& value);
