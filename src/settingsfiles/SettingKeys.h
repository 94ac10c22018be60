#pragma once
// Every setting the windows keep in the settings files, each spelled here once with its file,
// section, key and default: the same files the product's services read. Rows of one file stand
// together.
#include <vector>

#include "settingsfiles/SettingRow.h"

namespace keys {

// "Ringlark5Server.ini": the Ringlark 5 Server's own settings ...
extern const SettingRow serverIPAddress;  // the override; empty: the address detected
extern const SettingRow ServerPort;
extern const SettingRow NotificationsPort;
extern const SettingRow ServerDeadSessionExpiration;
extern const SettingRow ServerDeadSessionInterval;
extern const SettingRow ServerMaxDeadSessions;
extern const SettingRow ServerSessionTimeout;
extern const SettingRow ServerThreadCacheSize;
extern const SettingRow ServerTrace;
extern const SettingRow CacheModules;
extern const SettingRow ServerActivityLogs;
extern const SettingRow LogSQLPerformance;
extern const SettingRow BaseFolder;  // the server's data, set up by its installer: never written

// ... the Service Monitor's: one switch a service, the same keys in the restart and the watch
// sections ...
struct ServiceSwitches {
  SettingRow autoUpdate;
  SettingRow courierbay;
  SettingRow notificationService;
  SettingRow ringlarkServer;
  SettingRow skyloft;
};
extern const ServiceSwitches ForcedRestart;  // restarted every day at RestartTime
extern const SettingRow RestartTime;
extern const ServiceSwitches monitor;  // restarted when stopped or not responding
extern const SettingRow MonitorActivityLogs;

// ... and how long the server keeps its logs and snapshots, in days.
extern const SettingRow LogRetentionDays;
extern const SettingRow SnapshotRetentionDays;

// "ServerConfiguration.ini": the override address once more, for the server; never read.
extern const SettingRow ConfigurationServerIPAddress;

// "ServerBufferSettings.ini" (the sections of the database files: BufferSettings.h).
extern const SettingRow FileIOBuffering;
extern const SettingRow DirtyBufferFlushCheckInterval;  // seconds

// "AutoUpdate.ini"
extern const SettingRow AutoUpdateActive;
extern const SettingRow AutoUpdateTime;
extern const SettingRow AutoUpdateActivityLogs;

// "NotificationsService.ini": the index of the method (0 broadcast, 1 each workstation's
// address).
extern const SettingRow NotificationMethod;

// "ContactsSync.ini" (the services' sign-in tokens are kept beside these by the cloud contacts
// components).
extern const SettingRow SelectedService;  // the index in the services' list; -1: none
extern const SettingRow ServiceAuthorized;
extern const SettingRow Email;
extern const SettingRow SyncDirection;
extern const SettingRow SyncFrequency;  // the index in the dialog's list of periods
extern const SettingRow SyncStartTime;

// "ControlCenter.ini": the control center's own option. Closing the main window leaves the
// program in the notification area.
extern const SettingRow KeepRunningInNotificationArea;

// Every row above, file by file in this order.
std::vector<const SettingRow*> allRows();

}  // namespace keys
