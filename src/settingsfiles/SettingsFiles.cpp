#include "settingsfiles/SettingsFiles.h"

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
