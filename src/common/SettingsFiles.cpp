#include "common/SettingsFiles.h"

#include <stdexcept>

namespace {

// Visits a value as the type it holds.
template <class... Visits>
struct TOverloaded : Visits... {
  using Visits::operator()...;
};
// Spelled out for compilers without deduction for aggregates.
template <class... Visits>
TOverloaded(Visits...) -> TOverloaded<Visits...>;

}  // namespace

TSettingValue TSettingsFiles::Read(const TSettingRow& row) {
  TIniSettings& file = File(row.File);
  return std::visit(
      TOverloaded{
          [&](bool d) -> TSettingValue { return file.ReadBool(row.Section, row.Key, d); },
          [&](qint32 d) -> TSettingValue { return file.ReadInteger(row.Section, row.Key, d); },
          [&](const QString& d) -> TSettingValue {
            return file.ReadString(row.Section, row.Key, d);
          },
          [&](const QTime& d) -> TSettingValue { return file.ReadTime(row.Section, row.Key, d); },
      },
      row.Default);
}

void TSettingsFiles::Write(const TSettingRow& row, const TSettingValue& value) {
  if (value.index() != row.Default.index())
    throw std::logic_error("setting " + row.Key.toStdString() + " written as another type");
  TIniSettings& file = File(row.File);
  std::visit(TOverloaded{
                 [&](bool v) { file.WriteBool(row.Section, row.Key, v); },
                 [&](qint32 v) { file.WriteInteger(row.Section, row.Key, v); },
                 [&](const QString& v) { file.WriteString(row.Section, row.Key, v); },
                 [&](const QTime& v) { file.WriteTime(row.Section, row.Key, v); },
             },
             value);
}

void TSettingsFiles::Save() {
  for (auto& [name, file] : FFiles) file->EndUpdate();
}

// Every file is opened inside an update, so that its writes wait for Save.
TIniSettings& TSettingsFiles::File(const QString& name) {
  for (auto& [opened, file] : FFiles)
    if (opened == name) return *file;
  FFiles.emplace_back(name, std::make_unique<TIniSettings>(name));
  FFiles.back().second->BeginUpdate();
  return *FFiles.back().second;
}

void WriteSetting(const TSettingRow& row, const TSettingValue& value) {
  TSettingsFiles files;
  files.Write(row, value);
  files.Save();
}
