// Stand-in of the product's installer for the files it leaves on a machine: the settings files
// with their defaults, the Courierbay message templates and the server's data folders. Writes
// only what is missing, so that a machine in use keeps its settings.
//   installfiles <machine folder>
#include <QString>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/simulated/SimulatedHost.h"
#include "server/BufferSettings.h"
#include "settingsfiles/DefaultTemplates.h"
#include "settingsfiles/SettingKeys.h"
#include "settingsfiles/SettingsFiles.h"
#include "system/SystemRoutines.h"

namespace {

// Every setting the windows keep, with its default (no override address: the server uses the
// address it detects); the buffer sections are the server's own defaults, as the Performance
// Boost dialog lists them.
std::vector<SettingRow> installedSettings() {
  std::vector<SettingRow> rows;
  for (const SettingRow* row : keys::allRows()) rows.push_back(*row);
  for (const BufferSettings& buffer : defaultBufferSettings())
    for (const SettingRow& row : bufferSettingRows(buffer)) rows.push_back(row);
  return rows;
}

void installSettingsFiles() {
  SettingsFiles files;
  for (const SettingRow& row : installedSettings())
    if (!fileExists(getSettingsFolder() + u'\\' + row.file)) files.write(row, row.defaultValue);
  files.save();
}

void installTemplates() {
  const QString folder = getSettingsFolder() + QStringLiteral("\\Templates\\");
  forceDirectories(folder);
  const std::pair<const char*, void (*)(const QString&)> templates[] = {
      {"EmailPhoneMessageTemplate.template", createDefaultEmailPhoneTemplate},
      {"EmailTextMessageTemplate.template", createDefaultEmailTextTemplate},
      {"SMSPhoneMessageTemplate.template", createDefaultSMSPhoneTemplate},
      {"SMSTextMessageTemplate.template", createDefaultTextTemplate},
      {"PushoverPhoneMessageTemplate.template", createDefaultPushoverPhoneTemplate},
      {"PushoverTextMessageTemplate.template", createDefaultTextTemplate},
  };
  for (const auto& [file, write] : templates)
    if (!fileExists(folder + QString::fromLatin1(file))) write(folder + QString::fromLatin1(file));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: installfiles <machine folder>\n");
    return 2;
  }
  try {
    platform::setHost(std::make_unique<platform::SimulatedHost>(argv[1]));
    installSettingsFiles();
    installTemplates();
    const QString serverFolder = std::get<QString>(keys::BaseFolder.defaultValue);
    for (const char* data : {"\\Config", "\\Data"}) forceDirectories(serverFolder + data);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
