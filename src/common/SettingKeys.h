#pragma once
// Every setting the windows keep in the settings files, each spelled here once with its file,
// section, key and default: the same files the product's services read. Rows of one file stand
// together.
#include <vector>

#include "common/SettingRow.h"

namespace keys {

// "Ringlark5Server.ini": the Ringlark 5 Server's own settings ...
extern const TSettingRow ServerIPAddress;  // the override; empty: the address detected
extern const TSettingRow ServerPort;
extern const TSettingRow NotificationsPort;
extern const TSettingRow ServerDeadSessionExpiration;
extern const TSettingRow ServerDeadSessionInterval;
extern const TSettingRow ServerMaxDeadSessions;
extern const TSettingRow ServerSessionTimeout;
extern const TSettingRow ServerThreadCacheSize;
extern const TSettingRow ServerTrace;
extern const TSettingRow CacheModules;
extern const TSettingRow ServerActivityLogs;
extern const TSettingRow LogSQLPerformance;
extern const TSettingRow BaseFolder;  // the server's data, set up by its installer: never written

// ... the Service Monitor's: one switch a service, the same keys in the restart and the watch
// sections ...
struct TServiceSwitches {
  TSettingRow AutoUpdate;
  TSettingRow Courierbay;
  TSettingRow NotificationService;
  TSettingRow RinglarkServer;
  TSettingRow Skyloft;
};
extern const TServiceSwitches ForcedRestart;  // restarted every day at RestartTime
extern const TSettingRow RestartTime;
extern const TServiceSwitches Monitor;  // restarted when stopped or not responding
extern const TSettingRow MonitorActivityLogs;

// ... and how long the server keeps its logs and snapshots, in days.
extern const TSettingRow LogRetentionDays;
extern const TSettingRow SnapshotRetentionDays;

// "ServerConfiguration.ini": the override address once more, for the server; never read.
extern const TSettingRow ConfigurationServerIPAddress;

// "ServerBufferSettings.ini" (the sections of the database files: BufferSettings.h).
extern const TSettingRow FileIOBuffering;
extern const TSettingRow DirtyBufferFlushCheckInterval;  // seconds

// "AutoUpdate.ini"
extern const TSettingRow AutoUpdateActive;
extern const TSettingRow AutoUpdateTime;
extern const TSettingRow AutoUpdateActivityLogs;

// "NotificationsService.ini": the index of the method (0 broadcast, 1 each workstation's
// address).
extern const TSettingRow NotificationMethod;

// "ContactsSync.ini" (the services' sign-in tokens are kept beside these by the cloud contacts
// components).
extern const TSettingRow SelectedService;  // the index in the services' list; -1: none
extern const TSettingRow ServiceAuthorized;
extern const TSettingRow Email;
extern const TSettingRow SyncDirection;
extern const TSettingRow SyncFrequency;  // the index in the dialog's list of periods
extern const TSettingRow SyncStartTime;

// "ControlCenter.ini": the control center's own option. Closing the main window leaves the
// program in the notification area.
extern const TSettingRow KeepRunningInNotificationArea;

// Every row above, file by file in this order.
std::vector<const TSettingRow*> AllRows();

}  // namespace keys
