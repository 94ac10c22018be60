#include "common/SettingKeys.h"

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

TServiceSwitches ServiceSwitches(const QString& section) {
  const auto row = [&](const char* key) { return TSettingRow{kServerIni, section, key, false}; };
  return {row("AutoServerUpdateService"), row("CourierbayService"), row("NotificationService"),
          row("RinglarkServerService"), row("SkyloftService")};
}

}  // namespace

const TSettingRow ServerIPAddress{kServerIni, kServer, kServerIPAddress, QString()};
const TSettingRow ServerPort{kServerIni, kServer, "ServerPort", 12600};
const TSettingRow NotificationsPort{kServerIni, kServer, "NotificationsPort", 12601};
const TSettingRow ServerDeadSessionExpiration{kServerIni, kServer, "ServerDeadSessionExpiration",
                                              300};
const TSettingRow ServerDeadSessionInterval{kServerIni, kServer, "ServerDeadSessionInterval", 30};
const TSettingRow ServerMaxDeadSessions{kServerIni, kServer, "ServerMaxDeadSessions", 64};
const TSettingRow ServerSessionTimeout{kServerIni, kServer, "ServerSessionTimeout", 180};
const TSettingRow ServerThreadCacheSize{kServerIni, kServer, "ServerThreadCacheSize", 10};
const TSettingRow ServerTrace{kServerIni, kServer, "ServerTrace", false};
const TSettingRow CacheModules{kServerIni, kServer, "CacheModules", false};
const TSettingRow ServerActivityLogs{kServerIni, kServer, kActivityLogs, true};
const TSettingRow LogSQLPerformance{kServerIni, kServer, "LogSQLPerformance", true};
const TSettingRow BaseFolder{kServerIni, "Folders", "BaseFolder",
                             QStringLiteral("C:\\ProgramData\\Norvalex Software\\Ringlark5Server")};

const TServiceSwitches ForcedRestart = ServiceSwitches(kForcedRestart);
const TSettingRow RestartTime{kServerIni, kForcedRestart, "RestartTime", QTime(5, 0)};
const TServiceSwitches Monitor = ServiceSwitches(kMonitor);
const TSettingRow MonitorActivityLogs{kServerIni, kMonitor, kActivityLogs, true};

const TSettingRow LogRetentionDays{kServerIni, kSettings, "LogRetentionDays", 30};
const TSettingRow SnapshotRetentionDays{kServerIni, kSettings, "SnapshotRetentionDays", 30};

const TSettingRow ConfigurationServerIPAddress{"ServerConfiguration.ini", kServer, kServerIPAddress,
                                               QString()};

const TSettingRow FileIOBuffering{kBufferIni, kBuffering, "FileIOBuffering", false};
const TSettingRow DirtyBufferFlushCheckInterval{kBufferIni, kBuffering,
                                                "DirtyBufferFlushCheckInterval", 30};

const TSettingRow AutoUpdateActive{kAutoUpdateIni, kSettings, "Active", true};
const TSettingRow AutoUpdateTime{kAutoUpdateIni, kSettings, "AutoUpdateTime", QTime(22, 0)};
const TSettingRow AutoUpdateActivityLogs{kAutoUpdateIni, kSettings, kActivityLogs, true};

const TSettingRow NotificationMethod{"NotificationsService.ini", kSettings, "NotificationMethod",
                                     0};

const TSettingRow SelectedService{kContactsSyncIni, kContactsService, "SelectedService", -1};
const TSettingRow ServiceAuthorized{kContactsSyncIni, kContactsService, "ServiceAuthorized", false};
const TSettingRow Email{kContactsSyncIni, kContactsService, "Email", QString()};
const TSettingRow SyncDirection{kContactsSyncIni, kSettings, "SyncDirection", 0};
const TSettingRow SyncFrequency{kContactsSyncIni, kSettings, "SyncFrequency", 0};
const TSettingRow SyncStartTime{kContactsSyncIni, kSettings, "SyncStartTime", QTime(22, 0)};

const TSettingRow KeepRunningInNotificationArea{"ControlCenter.ini", "Options",
                                                "KeepRunningInNotificationArea", false};

std::vector<const TSettingRow*> AllRows() {
  const auto switches = [](const TServiceSwitches& s) {
    return std::vector<const TSettingRow*>{&s.AutoUpdate, &s.Courierbay, &s.NotificationService,
                                           &s.RinglarkServer, &s.Skyloft};
  };
  std::vector<const TSettingRow*> rows = {&ServerIPAddress,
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
  for (const TSettingRow* row : switches(ForcedRestart)) rows.push_back(row);
  rows.push_back(&RestartTime);
  for (const TSettingRow* row : switches(Monitor)) rows.push_back(row);
  rows.insert(rows.end(),
              {&MonitorActivityLogs, &LogRetentionDays, &SnapshotRetentionDays,
               &ConfigurationServerIPAddress, &FileIOBuffering, &DirtyBufferFlushCheckInterval,
               &AutoUpdateActive, &AutoUpdateTime, &AutoUpdateActivityLogs, &NotificationMethod,
               &SelectedService, &ServiceAuthorized, &Email, &SyncDirection, &SyncFrequency,
               &SyncStartTime, &KeepRunningInNotificationArea});
  return rows;
}

}  // namespace keys
