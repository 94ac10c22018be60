#pragma once
// Reads and writes settings rows, each file opened once however many of its rows are touched.
// Writes change the files in memory; Save replaces each written file once, in the order the rows
// first named them. Without Save (a load, or a save left by an exception) nothing is written.
#include <QString>
#include <concepts>
#include <memory>
#include <utility>
#include <vector>

#include "settingsfiles/IniSettings.h"
#include "settingsfiles/Setting.h"

class SettingsFiles {
 public:
  // The stored value; the default when missing or not of the row's form.
  template <StoredSetting T>
  T read(const Setting<T>& row) {
    IniSettings& file = settingsFile(row.file);
    if constexpr (std::same_as<T, bool>)
      return file.readBool(row.section, row.key, row.defaultValue);
    else if constexpr (std::same_as<T, qint32>)
      return file.readInteger(row.section, row.key, row.defaultValue);
    else if constexpr (std::same_as<T, QString>)
      return file.readString(row.section, row.key, row.defaultValue);
    else
      return file.readTime(row.section, row.key, row.defaultValue);
  }

  // A value of exactly the row's type: no conversion turns a number into a switch.
  template <StoredSetting T, std::same_as<T> V>
  void write(const Setting<T>& row, const V& value) {
    IniSettings& file = settingsFile(row.file);
    if constexpr (std::same_as<T, bool>)
      file.writeBool(row.section, row.key, value);
    else if constexpr (std::same_as<T, qint32>)
      file.writeInteger(row.section, row.key, value);
    else if constexpr (std::same_as<T, QString>)
      file.writeString(row.section, row.key, value);
    else
      file.writeTime(row.section, row.key, value);
  }

  void save();

 private:
  IniSettings& settingsFile(const QString& name);

  std::vector<std::pair<QString, std::unique_ptr<IniSettings>>> m_files;
};

// One row on its own.
template <StoredSetting T>
T readSetting(const Setting<T>& row) {
  return SettingsFiles().read(row);
}

template <StoredSetting T, std::same_as<T> V>
void writeSetting(const Setting<T>& row, const V& value) {
  SettingsFiles files;
  files.write(row, value);
  files.save();
}
