#pragma once
// The program's dialogs that open without a database, made as the main window makes them.
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/AboutDialog.h"
#include "server/MultipleIPAddressesDialog.h"
#include "server/ServerBufferSettingsDialog.h"
#include "server/ServerSettingsDialog.h"
#include "settings/AutoUpdateSettingsDialog.h"
#include "settings/ContactsSyncSettingsDialog.h"
#include "settings/NotificationSettingsDialog.h"
#include "settings/OptionsDialog.h"
#include "settings/ServiceMonitorSettingsDialog.h"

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
      {"About", Make<AboutDialog>},
      {"Multiple IP Addresses",
       [] {
         return std::make_unique<MultipleIPAddressesDialog>(QStringList{"10.0.0.1", "10.1.0.2"});
       }},
      {"Server Performance Boost", Make<ServerBufferSettingsDialog>},
      {"Options", Make<OptionsDialog>},
      {"Service Monitor Settings", Make<ServiceMonitorSettingsDialog>},
      {"Auto Update Settings", Make<AutoUpdateSettingsDialog>},
      {"Notification Service Settings", Make<NotificationSettingsDialog>},
  };
}

// Every settings dialog: the above and the two that ask a server (the database, the contacts
// services) for their status; with none at hand they say so in a message box.
inline std::vector<CentredDialog> SettingsDialogs() {
  std::vector<CentredDialog> dialogs = CentredOnMainDialogs();
  dialogs.push_back({"Server Settings", Make<ServerSettingsDialog>});
  dialogs.push_back({"Contacts Sync Settings", Make<ContactsSyncSettingsDialog>});
  return dialogs;
}
