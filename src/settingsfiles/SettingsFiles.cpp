#include "settingsfiles/SettingsFiles.h"

#include <stdexcept>

namespace {

// Visits a value as the type it holds.
template <class... Visits>
struct Overloaded : Visits... {
  using Visits::operator()...;
};
// Spelled out for compilers without deduction for aggregates.
template <class... Visits>
Overloaded(Visits...) -> Overloaded<Visits...>;

}  // namespace

SettingValue SettingsFiles::read(const SettingRow& row) {
  IniSettings& file = settingsFile(row.file);
  return std::visit(
      Overloaded{
          [&](bool d) -> SettingValue { return file.readBool(row.section, row.key, d); },
          [&](qint32 d) -> SettingValue { return file.readInteger(row.section, row.key, d); },
          [&](const QString& d) -> SettingValue {
            return file.readString(row.section, row.key, d);
          },
          [&](const QTime& d) -> SettingValue { return file.readTime(row.section, row.key, d); },
      },
      row.defaultValue);
}

void SettingsFiles::write(const SettingRow& row, const SettingValue& value) {
  if (value.index() != row.defaultValue.index())
    throw std::logic_error("setting " + row.key.toStdString() + " written as another type");
  IniSettings& file = settingsFile(row.file);
  std::visit(Overloaded{
                 [&](bool v) { file.writeBool(row.section, row.key, v); },
                 [&](qint32 v) { file.writeInteger(row.section, row.key, v); },
                 [&](const QString& v) { file.writeString(row.section, row.key, v); },
                 [&](const QTime& v) { file.writeTime(row.section, row.key, v); },
             },
             value);
}

void SettingsFiles::save() {
  for (auto& [name, file] : m_files) file->endUpdate();
}

// Every file is opened inside an update, so that its writes wait for Save.
IniSettings& SettingsFiles::settingsFile(const QString& name) {
  for (auto& [opened, file] : m_files)
    if (opened == name) return *file;
  m_files.emplace_back(name, std::make_unique<IniSettings>(name));
  m_files.back().second->beginUpdate();
  return *m_files.back().second;
}

void writeSetting(const SettingRow& row, const SettingValue& value) {
  SettingsFiles files;
  files.write(row, value);
  files.save();
}
