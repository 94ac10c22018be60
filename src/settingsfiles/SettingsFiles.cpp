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
  IniSettings& file = settingsFile(row.File);
  return std::visit(
      Overloaded{
          [&](bool d) -> SettingValue { return file.readBool(row.Section, row.Key, d); },
          [&](qint32 d) -> SettingValue { return file.readInteger(row.Section, row.Key, d); },
          [&](const QString& d) -> SettingValue {
            return file.readString(row.Section, row.Key, d);
          },
          [&](const QTime& d) -> SettingValue { return file.readTime(row.Section, row.Key, d); },
      },
      row.Default);
}

void SettingsFiles::write(const SettingRow& row, const SettingValue& value) {
  if (value.index() != row.Default.index())
    throw std::logic_error("setting " + row.Key.toStdString() + " written as another type");
  IniSettings& file = settingsFile(row.File);
  std::visit(Overloaded{
                 [&](bool v) { file.writeBool(row.Section, row.Key, v); },
                 [&](qint32 v) { file.writeInteger(row.Section, row.Key, v); },
                 [&](const QString& v) { file.writeString(row.Section, row.Key, v); },
                 [&](const QTime& v) { file.writeTime(row.Section, row.Key, v); },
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
