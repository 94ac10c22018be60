#pragma once
// The eight services of the product the control center manages: fixed rows, not settings.
#include <QString>
#include <array>

struct ServiceRow {
  const char* caption;       // row name as the dashboard labels it
  const char* serviceName;   // Windows service (key) name
  const char* executable;    // fixed path on the server PC
  const char* processImage;  // executable's file name in lower case
  const char* logName;       // argument of the log viewer; empty when the row has none
  bool shown;                // hidden rows are polled but have no menu item or Home line
};

inline constexpr std::array<ServiceRow, 8> kServiceCatalogue = {{
    {"AutoUpdate", "Ringlark 5 Auto Update", "C:\\Ringlark5Server\\ServerAutoUpdate.exe",
     "serverautoupdate.exe", "autoupdate", true},
    {"Caller ID", "Ringlark 5 Caller ID Service", "C:\\Ringlark5Server\\CallerIDService.exe",
     "calleridservice.exe", "calleridservice", true},
    {"Contacts Sync", "Ringlark 5 Contacts Sync", "C:\\Ringlark5Server\\ContactsSync.exe",
     "contactssync.exe", "", false},
    {"Courierbay", "Courierbay 6", "C:\\Courierbay6\\Courierbay6.exe", "courierbay6.exe",
     "courierbay", true},
    {"Notification", "Notification Service", "C:\\Ringlark5Server\\NotificationService.exe",
     "notificationservice.exe", "notificationservice", true},
    {"Server", "Ringlark 5 Server", "C:\\Ringlark5Server\\Ringlark5Server.exe",
     "ringlark5server.exe", "server", true},
    {"Service Monitor", "Ringlark 5 Service Monitor", "C:\\Ringlark5Server\\ServiceMonitor.exe",
     "servicemonitor.exe", "servicemonitor", true},
    {"Skyloft", "Skyloft", "C:\\Ringlark5Server\\Skyloft.exe", "skyloft.exe", "skyloft", false},
}};

inline constexpr const char* kServerFolder = "C:\\Ringlark5Server";
