// The dashboard's smaller tools: log viewer, process monitor, folder permissions, the guards in
// front of the server's windows, and the server IP address bar.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QRegularExpression>

#include "app/DashboardRows.h"
#include "app/Main.h"
#include "common/CommonMethods.h"
#include "common/FilePermissionsQt.h"
#include "common/SettingKeys.h"
#include "common/SettingsFiles.h"
#include "courierbay/FormCourierbayQueue.h"
#include "courierbay/FormCourierbaySettings.h"
#include "diagnostics/FormServerPorts.h"
#include "diagnostics/FormServerSessions.h"
#include "server/FormMultipleIPAddresses.h"
#include "server/FormServerSettings.h"
#include "services/ServiceCatalogue.h"
#include "services/ServiceManagementQt.h"
#include "settings/FormAutoUpdateSettings.h"
#include "settings/FormContactsSyncSettings.h"
#include "settings/FormNotificationSettings.h"
#include "settings/FormServiceMonitorSettings.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ModalDialog.h"

namespace {
// Both tools have fixed paths; the base folder read from the settings does not affect them.
const QString kLogViewer = QStringLiteral("C:\\Ringlark5Server\\LogViewer.exe");
const QString kProcessMonitor = QStringLiteral("C:\\Ringlark5Server\\ProcessMonitor.exe");

void RunTool(const QString& program, const QString& argument, const QString& missingMessage) {
  if (FileExists(program))
    RunElevated(program, argument);
  else
    ShowError(missingMessage);
}
}  // namespace

void TfrmMain::LogsClick(int row) {
  // The log name goes to the viewer as its argument, which is how one program serves each row.
  RunTool(kLogViewer, kServiceCatalogue[std::size_t(row)].logName,
          QStringLiteral("Unable to locate LogViewer."));
}

// The row is not needed, but the parameter stays: handlers in the button table are called with
// one.
void TfrmMain::btnProcessesClick(int) {
  RunTool(kProcessMonitor, QString(), QStringLiteral("Unable to locate Process Monitor."));
}

void TfrmMain::btnServerPortsClick(int) {
  ShowModalDialog<TfrmServerPorts>();
}

void TfrmMain::btnSetPermissionsClick(int) {
  SetServerFolderPermissions();
}

// Both folders are tried; a folder that could not be listed is named, so that the confirmation
// never stands for permissions that were not set.
void TfrmMain::SetServerFolderPermissions() {
  // FServerFolder comes from the settings read in LoadServerIPAddress. The delimiter is needed
  // because the folder names are appended directly: C:\Base becomes C:\Base\Config and
  // C:\Base\Data.
  const QString base = IncludeTrailingPathDelimiter(FServerFolder);
  QStringList missing;
  for (const QString& folder : {base + QStringLiteral("Config"), base + QStringLiteral("Data")})
    if (!SetFolderPermissions(folder, true))
      missing << QStringLiteral("The folder \"%1\" does not exist or cannot be read.").arg(folder);
  // One failure is enough for the error, which lists a line for each folder that failed; the other
  // folder keeps what was set.
  if (missing.isEmpty())
    ShowInformation(QStringLiteral("Permissions have been set."));
  else
    ShowError(QStringLiteral("Permissions could not be set."), missing.join(u'\n'));
}

bool TfrmMain::ServerRunning() const {
  // Asks for the process at the moment of the call, whereas FRunning can be as old as the last
  // tick.
  return IsProcessRunning(kServiceCatalogue[kServerRow].processImage);
}

void TfrmMain::btnServerSessionsClick(int) {
  // Without a running server the click has no effect and shows no message.
  if (ServerRunning()) ShowModalDialog<TfrmServerSessions>();
}

void TfrmMain::btnCourierbayQueueClick(int) {
  // Checked before the dialog is created, so that it does not open without a server.
  if (!ServerRunning()) {
    ShowError(QStringLiteral(
        "Unable to view Courierbay queue because the Ringlark Server is not running!"));
    return;
  }
  ShowModalDialog<TfrmCourierbayQueue>();
}

void TfrmMain::btnCourierbaySettingsClick(int) {
  if (!ServerRunning()) {
    ShowError(QStringLiteral(
        "Unable to view Courierbay settings because the Ringlark Server is not running!"));
    return;
  }
  ShowModalDialog<TfrmCourierbaySettings>();
}

void TfrmMain::btnContactsSyncSettingsClick(int) {
  ShowModalDialog<TfrmContactsSyncSettings>();
}

// The IP bar is written again whenever the dialog closes, changed or not.
void TfrmMain::btnServerSettingsClick(int) {
  ShowModalDialog<TfrmServerSettings>();
  ShowServerIPAddress();
}

void TfrmMain::btnAutoUpdateSettingsClick(int) {
  ShowModalDialog<TfrmAutoUpdateSettings>();
}
void TfrmMain::btnServiceMonitorSettingsClick(int) {
  ShowModalDialog<TfrmServiceMonitorSettings>();
}
void TfrmMain::btnNotificationSettingsClick(int) {
  ShowModalDialog<TfrmNotificationSettings>();
}

// Has three outcomes. With no stored address the detected one is used and not saved. With several
// local addresses the user chooses, and the choice is saved and marked as an override. Otherwise
// the stored address stands. Exceptions go to FormCreate, which falls back on
// UseDetectedServerIPAddress.
void TfrmMain::LoadServerIPAddress() {
  {
    // The block ends this object's life before the chooser can open and before a second
    // TSettingsFiles is made for writing.
    TSettingsFiles settings;
    FServerIPAddress = std::get<QString>(settings.Read(keys::ServerIPAddress));
    FServerFolder = std::get<QString>(settings.Read(keys::BaseFolder));
  }
  if (FServerIPAddress.trimmed().isEmpty()) {
    FServerIPAddress = GetLocalIPAddress();
    FServerDisplayIPAddress = FServerIPAddress;
  } else if (ChooseServerIPAddress()) {
    // The mark goes into the display text alone; FServerIPAddress, which is saved and handed to
    // the data module, stays plain.
    FServerDisplayIPAddress = FServerIPAddress + QStringLiteral(" (OVERRIDE)");
    TSettingsFiles settings;
    settings.Write(keys::ServerIPAddress, FServerIPAddress);
    settings.Write(keys::ConfigurationServerIPAddress, FServerIPAddress);
    settings.Save();
  } else {
    pnlServerIPAddress->setText(QStringLiteral("Server IP Address:  ") + GetLocalIPAddress());
    FServerDisplayIPAddress = FServerIPAddress;
  }
}

bool TfrmMain::ChooseServerIPAddress() {
  const QStringList addresses = GetHostIPv4Addresses();
  // With no address or just one there is nothing to choose: the result is false and
  // FServerIPAddress is unchanged. True means that the chooser was shown and FServerIPAddress now
  // holds its answer.
  if (addresses.size() < 2) return false;
  TfrmMultipleIPAddresses chooser(addresses, FServerIPAddress);
  chooser.exec();
  FServerIPAddress = chooser.SelectedAddress();
  return true;
}

void TfrmMain::ShowServerIPAddress() {
  pnlServerIPAddress->repaint();
  // Other handlers can run inside this call. ServiceTimerTimer clears FStartup before it comes
  // here, so a nested tick would not start this again.
  QCoreApplication::processEvents();
  pnlServerIPAddress->setText(QStringLiteral("Server IP Address:  ") + FServerDisplayIPAddress);
}

void TfrmMain::pnlServerIPAddressDblClick() {
  QString address = FServerIPAddress;
  // Removes the mark in case the address itself carries it: "x (override)" becomes "x ", and
  // trimming leaves "x".
  address.remove(QStringLiteral("(OVERRIDE)"), Qt::CaseInsensitive);
  QApplication::clipboard()->setText(address.trimmed());
  ShowInformation(
      QStringLiteral("The Server IP Address has been copied to the Windows clipboard."));
}
