// Stand-in of the product's installer for the files it leaves on a machine: the settings files
// with their defaults, the Courierbay message templates and the server's data folders. Writes
// only what is missing, so that a machine in use keeps its settings.
//   installfiles <machine folder>
#include <QString>
#include <QTime>
#include <cstdio>
#include <memory>
#include <variant>
#include <vector>

#include "common/CommonMethods.h"
#include "common/Globals.h"
#include "common/IniSettings.h"
#include "platform/simulated/SimulatedHost.h"
#include "server/BufferSettings.h"

namespace {

using Value = std::variant<QString, int, bool, QTime>;

struct SettingRow {
  const char* section;
  const char* key;
  Value value;
};

struct SettingsFile {
  const char* name;
  std::vector<SettingRow> rows;
};

const QString kServerFolder = QStringLiteral("C:\\ProgramData\\Norvalex Software\\Ringlark5Server");

// The services' switches, the same in the restart and the watch sections.
std::vector<SettingRow> ServiceSwitches(const char* section) {
  std::vector<SettingRow> rows;
  for (const char* key : {"AutoServerUpdateService", "CourierbayService", "NotificationService",
                          "RinglarkServerService", "SkyloftService"})
    rows.push_back({section, key, false});
  return rows;
}

// No override address: the server uses the address it detects.
std::vector<SettingsFile> SettingsFiles() {
  SettingsFile server{"Ringlark5Server.ini",
                      {{"Server", "ServerIPAddress", QString()},
                       {"Server", "ServerPort", 12600},
                       {"Server", "NotificationsPort", 12601},
                       {"Server", "ServerDeadSessionExpiration", 300},
                       {"Server", "ServerDeadSessionInterval", 30},
                       {"Server", "ServerMaxDeadSessions", 64},
                       {"Server", "ServerSessionTimeout", 180},
                       {"Server", "ServerThreadCacheSize", 10},
                       {"Server", "ServerTrace", false},
                       {"Server", "CacheModules", false},
                       {"Server", "ActivityLogs", true},
                       {"Server", "LogSQLPerformance", true},
                       {"Folders", "BaseFolder", kServerFolder}}};
  for (const SettingRow& row : ServiceSwitches("ForcedRestart")) server.rows.push_back(row);
  server.rows.push_back({"ForcedRestart", "RestartTime", QTime(5, 0)});
  for (const SettingRow& row : ServiceSwitches("Monitor")) server.rows.push_back(row);
  server.rows.push_back({"Monitor", "ActivityLogs", true});
  server.rows.push_back({"Settings", "LogRetentionDays", 30});
  server.rows.push_back({"Settings", "SnapshotRetentionDays", 30});

  SettingsFile buffers{"ServerBufferSettings.ini",
                       {{"Buffering", "FileIOBuffering", false},
                        {"Buffering", "DirtyBufferFlushCheckInterval", 30}}};
  return {server,
          {"ServerConfiguration.ini", {{"Server", "ServerIPAddress", QString()}}},
          buffers,
          {"AutoUpdate.ini",
           {{"Settings", "Active", true},
            {"Settings", "AutoUpdateTime", QTime(22, 0)},
            {"Settings", "ActivityLogs", true}}},
          {"NotificationsService.ini", {{"Settings", "NotificationMethod", 0}}},
          {"ContactsSync.ini",
           {{"ContactsService", "SelectedService", -1},
            {"ContactsService", "ServiceAuthorized", false},
            {"ContactsService", "Email", QString()},
            {"Settings", "SyncDirection", 0},
            {"Settings", "SyncFrequency", 0},
            {"Settings", "SyncStartTime", QTime(22, 0)}}}};
}

void Write(TIniSettings& file, const SettingRow& row) {
  const QString section = QString::fromLatin1(row.section), key = QString::fromLatin1(row.key);
  if (auto* text = std::get_if<QString>(&row.value)) file.WriteString(section, key, *text);
  if (auto* number = std::get_if<int>(&row.value)) file.WriteInteger(section, key, *number);
  if (auto* flag = std::get_if<bool>(&row.value)) file.WriteBool(section, key, *flag);
  if (auto* time = std::get_if<QTime>(&row.value)) file.WriteTime(section, key, *time);
}

// The buffer rows are the server's own defaults, as the Performance Boost dialog lists them.
void WriteBufferRows(TIniSettings& file) {
  for (const TBufferSettings& row : DefaultBufferSettings()) {
    file.WriteInteger(row.Filename, QStringLiteral("BlockSize"), row.BlockSize);
    file.WriteInteger(row.Filename, QStringLiteral("BufferSize"), row.BufferSize);
    file.WriteInteger(row.Filename, QStringLiteral("FlushAge"), row.FlushAge);
    file.WriteBool(row.Filename, QStringLiteral("FlushToDisk"), row.FlushToDisk);
  }
}

void InstallSettingsFiles() {
  for (const SettingsFile& settings : SettingsFiles()) {
    const QString name = QString::fromLatin1(settings.name);
    if (FileExists(GetSettingsFolder() + u'\\' + name)) continue;
    TIniSettings file(name);
    file.BeginUpdate();
    for (const SettingRow& row : settings.rows) Write(file, row);
    if (name == QLatin1String("ServerBufferSettings.ini")) WriteBufferRows(file);
    file.EndUpdate();
  }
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
    for (const char* data : {"\\Config", "\\Data"}) ForceDirectories(kServerFolder + data);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
