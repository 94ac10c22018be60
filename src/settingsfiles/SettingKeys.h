#pragma once
// Every setting the windows keep in the settings files, each spelled here once with its file,
// section, key, type and default: the same files the product's services read. Rows of one file
// stand together.
#include <vector>

#include "settingsfiles/Setting.h"

namespace keys {

// "Ringlark5Server.ini": the Ringlark 5 Server's own settings ...
extern const Setting<QString> serverIPAddress;  // the override; empty: the address detected
extern const Setting<qint32> serverPort;
extern const Setting<qint32> notificationsPort;
extern const Setting<qint32> serverDeadSessionExpiration;
extern const Setting<qint32> serverDeadSessionInterval;
extern const Setting<qint32> serverMaxDeadSessions;
extern const Setting<qint32> serverSessionTimeout;
extern const Setting<qint32> serverThreadCacheSize;
extern const Setting<bool> serverTrace;
extern const Setting<bool> cacheModules;
extern const Setting<bool> serverActivityLogs;
extern const Setting<bool> logSQLPerformance;
extern const Setting<QString>
    baseFolder;  // the server's data, set up by its installer: never written

// ... the Service Monitor's: one switch a service, the same keys in the restart and the watch
// sections ...
struct ServiceSwitches {
  Setting<bool> autoUpdate;
  Setting<bool> courierbay;
  Setting<bool> notificationService;
  Setting<bool> ringlarkServer;
  Setting<bool> skyloft;
};
extern const ServiceSwitches forcedRestart;  // restarted every day at restartTime
extern const Setting<QTime> restartTime;
extern const ServiceSwitches monitor;  // restarted when stopped or not responding
extern const Setting<bool> monitorActivityLogs;

// ... and how long the server keeps its logs and snapshots, in days.
extern const Setting<qint32> logRetentionDays;
extern const Setting<qint32> snapshotRetentionDays;

// "ServerConfiguration.ini": the override address once more, for the server; never read.
extern const Setting<QString> configurationServerIPAddress;

// "ServerBufferSettings.ini" (the sections of the database files: BufferSettings.h).
extern const Setting<bool> fileIOBuffering;
extern const Setting<qint32> dirtyBufferFlushCheckInterval;  // seconds

// "AutoUpdate.ini"
extern const Setting<bool> autoUpdateActive;
extern const Setting<QTime> autoUpdateTime;
extern const Setting<bool> autoUpdateActivityLogs;

// "NotificationsService.ini": the index of the method (0 broadcast, 1 each workstation's
// address).
extern const Setting<qint32> notificationMethod;

// "ContactsSync.ini" (the services' sign-in tokens are kept beside these by the cloud contacts
// components).
extern const Setting<qint32> selectedService;  // the index in the services' list; -1: none
extern const Setting<bool> serviceAuthorized;
extern const Setting<QString> email;
extern const Setting<qint32> syncDirection;
extern const Setting<qint32> syncFrequency;  // the index in the dialog's list of periods
extern const Setting<QTime> syncStartTime;

// "ControlCenter.ini": the control center's own option. Closing the main window leaves the
// program in the notification area.
extern const Setting<bool> keepRunningInNotificationArea;

// Every row above, file by file in this order.
std::vector<AnySetting> allRows();

}  // namespace keys
