#include "common/SettingsFiles.h"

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

SettingValue SettingsFiles::Read(const SettingRow& row) {
  IniSettings& file = File(row.File);
  return std::visit(
      Overloaded{
          [&](bool d) -> SettingValue { return file.ReadBool(row.Section, row.Key, d); },
          [&](qint32 d) -> SettingValue { return file.ReadInteger(row.Section, row.Key, d); },
          [&](const QString& d) -> SettingValue {
            return file.ReadString(row.Section, row.Key, d);
          },
          [&](const QTime& d) -> SettingValue { return file.ReadTime(row.Section, row.Key, d); },
      },
      row.Default);
}

void SettingsFiles::Write(const SettingRow& row, const SettingValue& value) {
  if (value.index() != row.Default.index())
    throw std::logic_error("setting " + row.Key.toStdString() + " written as another type");
  IniSettings& file = File(row.File);
  std::visit(Overloaded{
                 [&](bool v) { file.WriteBool(row.Section, row.Key, v); },
                 [&](qint32 v) { file.WriteInteger(row.Section, row.Key, v); },
                 [&](const QString& v) { file.WriteString(row.Section, row.Key, v); },
                 [&](const QTime& v) { file.WriteTime(row.Section, row.Key, v); },
             },
             value);
}

void SettingsFiles::Save() {
  for (auto& [name, file] : m_files) file->EndUpdate();
}

// Every file is opened inside an update, so that its writes wait for Save.
IniSettings& SettingsFiles::File(const QString& name) {
  for (auto& [opened, file] : m_files)
    if (opened == name) return *file;
  m_files.emplace_back(name, std::make_unique<IniSettings>(name));
  m_files.back().second->BeginUpdate();
  return *m_files.back().second;
}

void WriteSetting(const SettingRow& row, const SettingValue& value) {
  SettingsFiles files;
  files.Write(row, value);
  files.Save();
}
