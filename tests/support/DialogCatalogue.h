#pragma once
// The program's dialogs that open without a database, made as the main window makes them.
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/FormAbout.h"
#include "server/FormMultipleIPAddresses.h"
#include "server/FormServerBufferSettings.h"
#include "server/FormServerSettings.h"
#include "settings/FormAutoUpdateSettings.h"
#include "settings/FormContactsSyncSettings.h"
#include "settings/FormNotificationSettings.h"
#include "settings/FormOptions.h"
#include "settings/FormServiceMonitorSettings.h"

struct CentredDialog {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> make;
};

template <class Dialog>
std::unique_ptr<QWidget> Make() {
  return std::make_unique<Dialog>();
}

// Those centred on the main window by the window itself.
inline std::vector<CentredDialog> CentredOnMainDialogs() {
  return {
      {"About", Make<TfrmAbout>},
      {"Multiple IP Addresses",
       [] {
         return std::make_unique<TfrmMultipleIPAddresses>(QStringList{"10.0.0.1", "10.1.0.2"});
       }},
      {"Server Performance Boost", Make<TfrmServerBufferSettings>},
      {"Options", Make<TfrmOptions>},
      {"Service Monitor Settings", Make<TfrmServiceMonitorSettings>},
      {"Auto Update Settings", Make<TfrmAutoUpdateSettings>},
      {"Notification Service Settings", Make<TfrmNotificationSettings>},
  };
}

// Every settings dialog: the above and the two that ask a server (the database, the contacts
// services) for their status; with none at hand they say so in a message box.
inline std::vector<CentredDialog> SettingsDialogs() {
  std::vector<CentredDialog> dialogs = CentredOnMainDialogs();
  dialogs.push_back({"Server Settings", Make<TfrmServerSettings>});
  dialogs.push_back({"Contacts Sync Settings", Make<TfrmContactsSyncSettings>});
  return dialogs;
}
