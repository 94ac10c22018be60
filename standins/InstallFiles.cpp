// Stand-in of the product's installer for the files it leaves on a machine: the settings files
// with their defaults, the Courierbay message templates and the server's data folders. Writes
// only what is missing, so that a machine in use keeps its settings.
//   installfiles <machine folder>
#include <QString>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/CommonMethods.h"
#include "common/Globals.h"
#include "common/SettingKeys.h"
#include "common/SettingsFiles.h"
#include "platform/simulated/SimulatedHost.h"
#include "server/BufferSettings.h"

namespace {

// Every setting the windows keep, with its default (no override address: the server uses the
// address it detects); the buffer sections are the server's own defaults, as the Performance
// Boost dialog lists them.
std::vector<SettingRow> InstalledSettings() {
  std::vector<SettingRow> rows;
  for (const SettingRow* row : keys::AllRows()) rows.push_back(*row);
  for (const BufferSettings& buffer : DefaultBufferSettings())
    for (const SettingRow& row : BufferSettingRows(buffer)) rows.push_back(row);
  return rows;
}

void InstallSettingsFiles() {
  SettingsFiles files;
  for (const SettingRow& row : InstalledSettings())
    if (!FileExists(GetSettingsFolder() + u'\\' + row.File)) files.Write(row, row.Default);
  files.Save();
}

void InstallTemplates() {
  const QString folder = GetSettingsFolder() + QStringLiteral("\\Templates\\");
  ForceDirectories(folder);
  const std::pair<const char*, void (*)(const QString&)> templates[] = {
      {"EmailPhoneMessageTemplate.template", CreateDefaultEmailPhoneTemplate},
      {"EmailTextMessageTemplate.template", CreateDefaultEmailTextTemplate},
      {"SMSPhoneMessageTemplate.template", CreateDefaultSMSPhoneTemplate},
      {"SMSTextMessageTemplate.template", CreateDefaultTextTemplate},
      {"PushoverPhoneMessageTemplate.template", CreateDefaultPushoverPhoneTemplate},
      {"PushoverTextMessageTemplate.template", CreateDefaultTextTemplate},
  };
  for (const auto& [file, write] : templates)
    if (!FileExists(folder + QString::fromLatin1(file))) write(folder + QString::fromLatin1(file));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: installfiles <machine folder>\n");
    return 2;
  }
  try {
    platform::setHost(std::make_unique<platform::SimulatedHost>(argv[1]));
    InstallSettingsFiles();
    InstallTemplates();
    const QString serverFolder = std::get<QString>(keys::BaseFolder.Default);
    for (const char* data : {"\\Config", "\\Data"}) ForceDirectories(serverFolder + data);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
