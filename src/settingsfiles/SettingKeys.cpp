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
  const auto row = [&](const char* key) { return Setting<bool>{kServerIni, section, key, false}; };
  return {row("AutoServerUpdateService"), row("CourierbayService"), row("NotificationService"),
          row("RinglarkServerService"), row("SkyloftService")};
}

}  // namespace

const Setting<QString> serverIPAddress{kServerIni, kServer, kServerIPAddress, QString()};
const Setting<qint32> serverPort{kServerIni, kServer, "ServerPort", 12600};
const Setting<qint32> notificationsPort{kServerIni, kServer, "NotificationsPort", 12601};
const Setting<qint32> serverDeadSessionExpiration{kServerIni, kServer,
                                                  "ServerDeadSessionExpiration", 300};
const Setting<qint32> serverDeadSessionInterval{kServerIni, kServer, "ServerDeadSessionInterval",
                                                30};
const Setting<qint32> serverMaxDeadSessions{kServerIni, kServer, "ServerMaxDeadSessions", 64};
const Setting<qint32> serverSessionTimeout{kServerIni, kServer, "ServerSessionTimeout", 180};
const Setting<qint32> serverThreadCacheSize{kServerIni, kServer, "ServerThreadCacheSize", 10};
const Setting<bool> serverTrace{kServerIni, kServer, "ServerTrace", false};
const Setting<bool> cacheModules{kServerIni, kServer, "CacheModules", false};
const Setting<bool> serverActivityLogs{kServerIni, kServer, kActivityLogs, true};
const Setting<bool> logSQLPerformance{kServerIni, kServer, "LogSQLPerformance", true};
const Setting<QString> baseFolder{
    kServerIni, "Folders", "BaseFolder",
    QStringLiteral("C:\\ProgramData\\Norvalex Software\\Ringlark5Server")};

const ServiceSwitches forcedRestart = serviceSwitches(kForcedRestart);
const Setting<QTime> restartTime{kServerIni, kForcedRestart, "RestartTime", QTime(5, 0)};
const ServiceSwitches monitor = serviceSwitches(kMonitor);
const Setting<bool> monitorActivityLogs{kServerIni, kMonitor, kActivityLogs, true};

const Setting<qint32> logRetentionDays{kServerIni, kSettings, "LogRetentionDays", 30};
const Setting<qint32> snapshotRetentionDays{kServerIni, kSettings, "SnapshotRetentionDays", 30};

const Setting<QString> configurationServerIPAddress{"ServerConfiguration.ini", kServer,
                                                    kServerIPAddress, QString()};

const Setting<bool> fileIOBuffering{kBufferIni, kBuffering, "FileIOBuffering", false};
const Setting<qint32> dirtyBufferFlushCheckInterval{kBufferIni, kBuffering,
                                                    "DirtyBufferFlushCheckInterval", 30};

const Setting<bool> autoUpdateActive{kAutoUpdateIni, kSettings, "Active", true};
const Setting<QTime> autoUpdateTime{kAutoUpdateIni, kSettings, "AutoUpdateTime", QTime(22, 0)};
const Setting<bool> autoUpdateActivityLogs{kAutoUpdateIni, kSettings, kActivityLogs, true};

const Setting<qint32> notificationMethod{"NotificationsService.ini", kSettings,
                                         "NotificationMethod", 0};

const Setting<qint32> selectedService{kContactsSyncIni, kContactsService, "SelectedService", -1};
const Setting<bool> serviceAuthorized{kContactsSyncIni, kContactsService, "ServiceAuthorized",
                                      false};
const Setting<QString> email{kContactsSyncIni, kContactsService, "Email", QString()};
const Setting<qint32> syncDirection{kContactsSyncIni, kSettings, "SyncDirection", 0};
const Setting<qint32> syncFrequency{kContactsSyncIni, kSettings, "SyncFrequency", 0};
const Setting<QTime> syncStartTime{kContactsSyncIni, kSettings, "SyncStartTime", QTime(22, 0)};

const Setting<bool> keepRunningInNotificationArea{"ControlCenter.ini", "Options",
                                                  "KeepRunningInNotificationArea", false};

std::vector<AnySetting> allRows() {
  const auto switches = [](const ServiceSwitches& s) {
    return std::vector<AnySetting>{&s.autoUpdate, &s.courierbay, &s.notificationService,
                                   &s.ringlarkServer, &s.skyloft};
  };
  std::vector<AnySetting> rows = {&serverIPAddress,
                                  &serverPort,
                                  &notificationsPort,
                                  &serverDeadSessionExpiration,
                                  &serverDeadSessionInterval,
                                  &serverMaxDeadSessions,
                                  &serverSessionTimeout,
                                  &serverThreadCacheSize,
                                  &serverTrace,
                                  &cacheModules,
                                  &serverActivityLogs,
                                  &logSQLPerformance,
                                  &baseFolder};
  for (AnySetting row : switches(forcedRestart)) rows.push_back(row);
  rows.push_back(&restartTime);
  for (AnySetting row : switches(monitor)) rows.push_back(row);
  rows.insert(rows.end(),
              {&monitorActivityLogs, &logRetentionDays, &snapshotRetentionDays,
               &configurationServerIPAddress, &fileIOBuffering, &dirtyBufferFlushCheckInterval,
               &autoUpdateActive, &autoUpdateTime, &autoUpdateActivityLogs, &notificationMethod,
               &selectedService, &serviceAuthorized, &email, &syncDirection, &syncFrequency,
               &syncStartTime, &keepRunningInNotificationArea});
  return rows;
}

}  // namespace keys
