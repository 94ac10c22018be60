#include "settingsfiles/SettingKeys.h"

namespace keys {

namespace {

const QString kServerIni = QStringLiteral("Ringlark5Server.ini");
const QString kServer = QStringLiteral("Server");
const QString kSettings = QStringLiteral("Settings");
const QString kServerIPAddress = QStringLiteral("ServerIPAddress");
const QString kActivityLogs = QStringLiteral("ActivityLogs");
const QString kForcedRestart = QStringLiteral("ForcedRestart");
const QString kMonitor = QStringLiteral("Monitor");
const QString kBufferIni = QStringLiteral("ServerBufferSettings.ini");
const QString kBuffering = QStringLiteral("Buffering");
const QString kAutoUpdateIni = QStringLiteral("AutoUpdate.ini");
const QString kContactsSyncIni = QStringLiteral("ContactsSync.ini");
const QString kContactsService = QStringLiteral("ContactsService");

ServiceSwitches serviceSwitches(const QString& section) {
  const auto row = [&](const char* key) { return SettingRow{kServerIni, section, key, false}; };
  return {row("AutoServerUpdateService"), row("CourierbayService"), row("NotificationService"),
          row("RinglarkServerService"), row("SkyloftService")};
}

}  // namespace

const SettingRow serverIPAddress{kServerIni, kServer, kServerIPAddress, QString()};
const SettingRow ServerPort{kServerIni, kServer, "ServerPort", 12600};
const SettingRow NotificationsPort{kServerIni, kServer, "NotificationsPort", 12601};
const SettingRow ServerDeadSessionExpiration{kServerIni, kServer, "ServerDeadSessionExpiration",
                                             300};
const SettingRow ServerDeadSessionInterval{kServerIni, kServer, "ServerDeadSessionInterval", 30};
const SettingRow ServerMaxDeadSessions{kServerIni, kServer, "ServerMaxDeadSessions", 64};
const SettingRow ServerSessionTimeout{kServerIni, kServer, "ServerSessionTimeout", 180};
const SettingRow ServerThreadCacheSize{kServerIni, kServer, "ServerThreadCacheSize", 10};
const SettingRow ServerTrace{kServerIni, kServer, "ServerTrace", false};
const SettingRow CacheModules{kServerIni, kServer, "CacheModules", false};
const SettingRow ServerActivityLogs{kServerIni, kServer, kActivityLogs, true};
const SettingRow LogSQLPerformance{kServerIni, kServer, "LogSQLPerformance", true};
const SettingRow BaseFolder{kServerIni, "Folders", "BaseFolder",
                            QStringLiteral("C:\\ProgramData\\Norvalex Software\\Ringlark5Server")};

const ServiceSwitches ForcedRestart = serviceSwitches(kForcedRestart);
const SettingRow RestartTime{kServerIni, kForcedRestart, "RestartTime", QTime(5, 0)};
const ServiceSwitches monitor = serviceSwitches(kMonitor);
const SettingRow MonitorActivityLogs{kServerIni, kMonitor, kActivityLogs, true};

const SettingRow LogRetentionDays{kServerIni, kSettings, "LogRetentionDays", 30};
const SettingRow SnapshotRetentionDays{kServerIni, kSettings, "SnapshotRetentionDays", 30};

const SettingRow ConfigurationServerIPAddress{"ServerConfiguration.ini", kServer, kServerIPAddress,
                                              QString()};

const SettingRow FileIOBuffering{kBufferIni, kBuffering, "FileIOBuffering", false};
const SettingRow DirtyBufferFlushCheckInterval{kBufferIni, kBuffering,
                                               "DirtyBufferFlushCheckInterval", 30};

const SettingRow AutoUpdateActive{kAutoUpdateIni, kSettings, "Active", true};
const SettingRow AutoUpdateTime{kAutoUpdateIni, kSettings, "AutoUpdateTime", QTime(22, 0)};
const SettingRow AutoUpdateActivityLogs{kAutoUpdateIni, kSettings, kActivityLogs, true};

const SettingRow NotificationMethod{"NotificationsService.ini", kSettings, "NotificationMethod", 0};

const SettingRow SelectedService{kContactsSyncIni, kContactsService, "SelectedService", -1};
const SettingRow ServiceAuthorized{kContactsSyncIni, kContactsService, "ServiceAuthorized", false};
const SettingRow Email{kContactsSyncIni, kContactsService, "Email", QString()};
const SettingRow SyncDirection{kContactsSyncIni, kSettings, "SyncDirection", 0};
const SettingRow SyncFrequency{kContactsSyncIni, kSettings, "SyncFrequency", 0};
const SettingRow SyncStartTime{kContactsSyncIni, kSettings, "SyncStartTime", QTime(22, 0)};

const SettingRow KeepRunningInNotificationArea{"ControlCenter.ini", "Options",
                                               "KeepRunningInNotificationArea", false};

std::vector<const SettingRow*> allRows() {
  const auto switches = [](const ServiceSwitches& s) {
    return std::vector<const SettingRow*>{&s.autoUpdate, &s.courierbay, &s.notificationService,
                                          &s.ringlarkServer, &s.skyloft};
  };
  std::vector<const SettingRow*> rows = {&serverIPAddress,
                                         &ServerPort,
                                         &NotificationsPort,
                                         &ServerDeadSessionExpiration,
                                         &ServerDeadSessionInterval,
                                         &ServerMaxDeadSessions,
                                         &ServerSessionTimeout,
                                         &ServerThreadCacheSize,
                                         &ServerTrace,
                                         &CacheModules,
                                         &ServerActivityLogs,
                                         &LogSQLPerformance,
                                         &BaseFolder};
  for (const SettingRow* row : switches(ForcedRestart)) rows.push_back(row);
  rows.push_back(&RestartTime);
  for (const SettingRow* row : switches(monitor)) rows.push_back(row);
  rows.insert(rows.end(),
              {&MonitorActivityLogs, &LogRetentionDays, &SnapshotRetentionDays,
               &ConfigurationServerIPAddress, &FileIOBuffering, &DirtyBufferFlushCheckInterval,
               &AutoUpdateActive, &AutoUpdateTime, &AutoUpdateActivityLogs, &NotificationMethod,
               &SelectedService, &ServiceAuthorized, &Email, &SyncDirection, &SyncFrequency,
               &SyncStartTime, &KeepRunningInNotificationArea});
  return rows;
}

}  // namespace keys
