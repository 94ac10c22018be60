#pragma once
// The program's dialogs that open without a database, made as the main window makes them.
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/AboutDialog.h"
#include "database/ProductDatabase.h"
#include "server/MultipleIPAddressesDialog.h"
#include "server/ServerBufferSettingsDialog.h"
#include "server/ServerSettingsDialog.h"
#include "settings/AutoUpdateSettingsDialog.h"
#include "settings/ContactsSyncSettingsDialog.h"
#include "settings/NotificationSettingsDialog.h"
#include "settings/OptionsDialog.h"
#include "settings/ServiceMonitorSettingsDialog.h"
#include "widgets/ModalDialog.h"

struct CentredDialog {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> make;
};

// Placed as showModalDialog places it, so that it can be shown here without being modal.
template <class Dialog, class... Arguments>
std::unique_ptr<QWidget> placed(Arguments&&... arguments) {
  auto dialog = std::make_unique<Dialog>(std::forward<Arguments>(arguments)...);
  placeWindow(dialog.get(), placementOf(*dialog));
  return dialog;
}

template <class Dialog>
std::unique_ptr<QWidget> make() {
  return placed<Dialog>();
}

// Those centred on the main window.
inline std::vector<CentredDialog> centredOnMainDialogs() {
  return {
      {"About", make<AboutDialog>},
      {"Multiple IP Addresses",
       [] {
         return placed<MultipleIPAddressesDialog>(QStringList{"10.0.0.1", "10.1.0.2"});
       }},
      {"Server Performance Boost", make<ServerBufferSettingsDialog>},
      {"Options", make<OptionsDialog>},
      {"Service Monitor Settings", make<ServiceMonitorSettingsDialog>},
      {"Auto Update Settings", make<AutoUpdateSettingsDialog>},
      {"Notification Service Settings", make<NotificationSettingsDialog>},
  };
}

// Every settings dialog: the above and the two that ask a server (the database, the contacts
// services) for their status; with none at hand they say so in a message box.
inline std::vector<CentredDialog> settingsDialogs(ProductDatabase& database) {
  std::vector<CentredDialog> dialogs = centredOnMainDialogs();
  dialogs.push_back(
      {"Server Settings", [&database] { return placed<ServerSettingsDialog>(database); }});
  dialogs.push_back({"Contacts Sync Settings", make<ContactsSyncSettingsDialog>});
  return dialogs;
}
