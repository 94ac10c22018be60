// The dashboard's smaller tools: log viewer, process monitor, folder permissions, the guards in
// front of the server's windows, and the server IP address bar.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QRegularExpression>

#include "app/DashboardRows.h"
#include "app/MainWindow.h"
#include "common/CommonMethods.h"
#include "common/FilePermissionsQt.h"
#include "common/SettingKeys.h"
#include "common/SettingsFiles.h"
#include "courierbay/CourierbayQueueDialog.h"
#include "courierbay/CourierbaySettingsDialog.h"
#include "diagnostics/ServerPortsDialog.h"
#include "diagnostics/ServerSessionsDialog.h"
#include "server/MultipleIPAddressesDialog.h"
#include "server/ServerSettingsDialog.h"
#include "services/ServiceCatalogue.h"
#include "services/ServiceManagementQt.h"
#include "settings/AutoUpdateSettingsDialog.h"
#include "settings/ContactsSyncSettingsDialog.h"
#include "settings/NotificationSettingsDialog.h"
#include "settings/ServiceMonitorSettingsDialog.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ModalDialog.h"

namespace {
const QString kLogViewer = QStringLiteral("C:\\Ringlark5Server\\LogViewer.exe");
const QString kProcessMonitor = QStringLiteral("C:\\Ringlark5Server\\ProcessMonitor.exe");

void RunTool(const QString& program, const QString& argument, const QString& missingMessage) {
  if (FileExists(program))
    RunElevated(program, argument);
  else
    ShowError(missingMessage);
}
}  // namespace

void MainWindow::LogsClick(int row) {
  RunTool(kLogViewer, kServiceCatalogue[std::size_t(row)].logName,
          QStringLiteral("Unable to locate LogViewer."));
}

void MainWindow::btnProcessesClick(int) {
  RunTool(kProcessMonitor, QString(), QStringLiteral("Unable to locate Process Monitor."));
}

void MainWindow::btnServerPortsClick(int) {
  ShowModalDialog<ServerPortsDialog>();
}

void MainWindow::btnSetPermissionsClick(int) {
  SetServerFolderPermissions();
}

// Both folders are tried; a folder that could not be listed is named, so that the confirmation
// never stands for permissions that were not set.
void MainWindow::SetServerFolderPermissions() {
  const QString base = IncludeTrailingPathDelimiter(m_serverFolder);
  QStringList missing;
  for (const QString& folder : {base + QStringLiteral("Config"), base + QStringLiteral("Data")})
    if (!SetFolderPermissions(folder, true))
      missing << QStringLiteral("The folder \"%1\" does not exist or cannot be read.").arg(folder);
  if (missing.isEmpty())
    ShowInformation(QStringLiteral("Permissions have been set."));
  else
    ShowError(QStringLiteral("Permissions could not be set."), missing.join(u'\n'));
}

bool MainWindow::ServerRunning() const {
  return IsProcessRunning(kServiceCatalogue[kServerRow].processImage);
}

void MainWindow::btnServerSessionsClick(int) {
  if (ServerRunning()) ShowModalDialog<ServerSessionsDialog>();
}

void MainWindow::btnCourierbayQueueClick(int) {
  if (!ServerRunning()) {
    ShowError(QStringLiteral(
        "Unable to view Courierbay queue because the Ringlark Server is not running!"));
    return;
  }
  ShowModalDialog<CourierbayQueueDialog>();
}

void MainWindow::btnCourierbaySettingsClick(int) {
  if (!ServerRunning()) {
    ShowError(QStringLiteral(
        "Unable to view Courierbay settings because the Ringlark Server is not running!"));
    return;
  }
  ShowModalDialog<CourierbaySettingsDialog>();
}

void MainWindow::btnContactsSyncSettingsClick(int) {
  ShowModalDialog<ContactsSyncSettingsDialog>();
}

// The IP bar is written again whenever the dialog closes, changed or not.
void MainWindow::btnServerSettingsClick(int) {
  ShowModalDialog<ServerSettingsDialog>();
  ShowServerIPAddress();
}

void MainWindow::btnAutoUpdateSettingsClick(int) {
  ShowModalDialog<AutoUpdateSettingsDialog>();
}
void MainWindow::btnServiceMonitorSettingsClick(int) {
  ShowModalDialog<ServiceMonitorSettingsDialog>();
}
void MainWindow::btnNotificationSettingsClick(int) {
  ShowModalDialog<NotificationSettingsDialog>();
}

void MainWindow::LoadServerIPAddress() {
  {
    SettingsFiles settings;
    m_serverIPAddress = std::get<QString>(settings.Read(keys::ServerIPAddress));
    m_serverFolder = std::get<QString>(settings.Read(keys::BaseFolder));
  }
  if (m_serverIPAddress.trimmed().isEmpty()) {
    m_serverIPAddress = GetLocalIPAddress();
    m_serverDisplayIPAddress = m_serverIPAddress;
  } else if (ChooseServerIPAddress()) {
    m_serverDisplayIPAddress = m_serverIPAddress + QStringLiteral(" (OVERRIDE)");
    SettingsFiles settings;
    settings.Write(keys::ServerIPAddress, m_serverIPAddress);
    settings.Write(keys::ConfigurationServerIPAddress, m_serverIPAddress);
    settings.Save();
  } else {
    pnlServerIPAddress->setText(QStringLiteral("Server IP Address:  ") + GetLocalIPAddress());
    m_serverDisplayIPAddress = m_serverIPAddress;
  }
}

bool MainWindow::ChooseServerIPAddress() {
  const QStringList addresses = GetHostIPv4Addresses();
  if (addresses.size() < 2) return false;
  MultipleIPAddressesDialog chooser(addresses, m_serverIPAddress);
  chooser.exec();
  m_serverIPAddress = chooser.SelectedAddress();
  return true;
}

void MainWindow::ShowServerIPAddress() {
  pnlServerIPAddress->repaint();
  QCoreApplication::processEvents();
  pnlServerIPAddress->setText(QStringLiteral("Server IP Address:  ") + m_serverDisplayIPAddress);
}

void MainWindow::pnlServerIPAddressDblClick() {
  QString address = m_serverIPAddress;
  address.remove(QStringLiteral("(OVERRIDE)"), Qt::CaseInsensitive);
  QApplication::clipboard()->setText(address.trimmed());
  ShowInformation(
      QStringLiteral("The Server IP Address has been copied to the Windows clipboard."));
}
