// The dashboard's smaller tools: log viewer, process monitor, folder permissions, the guards in
// front of the server's windows, and Recovery.
#include "app/MainWindow.h"
#include "app/RecoveryDialog.h"
#include "app/ServerAddressBar.h"
#include "app/ServiceEndText.h"
#include "app/ServiceTable.h"
#include "courierbay/CourierbayQueueDialog.h"
#include "courierbay/CourierbaySettingsDialog.h"
#include "diagnostics/ServerPortsDialog.h"
#include "diagnostics/ServerSessionsDialog.h"
#include "server/ServerSettingsDialog.h"
#include "services/ServiceManagementQt.h"
#include "settings/AutoUpdateSettingsDialog.h"
#include "settings/ContactsSyncSettingsDialog.h"
#include "settings/NotificationSettingsDialog.h"
#include "settings/ServiceMonitorSettingsDialog.h"
#include "settingsfiles/SettingKeys.h"
#include "settingsfiles/SettingsFiles.h"
#include "system/FilePermissionsQt.h"
#include "system/SystemRoutines.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ModalDialog.h"

namespace {
const QString kLogViewer = QStringLiteral("C:\\Ringlark5Server\\LogViewer.exe");
const QString kProcessMonitor = QStringLiteral("C:\\Ringlark5Server\\ProcessMonitor.exe");

void runTool(const QString& program, const QString& argument, const QString& missingMessage) {
  if (!fileExists(program)) {
    showError(missingMessage);
    return;
  }
  try {
    runElevated(program, argument);
  } catch (const UntrustedProgramError& error) {
    showError(QString::fromUtf8(error.what()));
  }
}
}  // namespace

void MainWindow::runPageTool(PageTool tool, Service row) {
  switch (tool) {
    case PageTool::Logs:
      showLogs(row);
      break;
    case PageTool::Processes:
      showProcesses();
      break;
    case PageTool::ServerPorts:
      showModalDialog<ServerPortsDialog>();
      break;
    case PageTool::DatabasePermissions:
      setServerFolderPermissions();
      break;
    case PageTool::ServerSessions:
      showServerSessions();
      break;
    case PageTool::CourierbayQueue:
      showCourierbayQueue();
      break;
    case PageTool::CourierbaySettings:
      editCourierbaySettings();
      break;
    case PageTool::ContactsSyncSettings:
      showModalDialog<ContactsSyncSettingsDialog>();
      break;
    case PageTool::ServerSettings:
      editServerSettings();
      break;
    case PageTool::AutoUpdateSettings:
      showModalDialog<AutoUpdateSettingsDialog>();
      break;
    case PageTool::ServiceMonitorSettings:
      showModalDialog<ServiceMonitorSettingsDialog>();
      break;
    case PageTool::NotificationSettings:
      showModalDialog<NotificationSettingsDialog>();
      break;
  }
}

void MainWindow::showLogs(Service row) {
  runTool(kLogViewer, serviceRow(row).logName, QStringLiteral("Unable to locate LogViewer."));
}

void MainWindow::showProcesses() {
  runTool(kProcessMonitor, QString(), QStringLiteral("Unable to locate Process Monitor."));
}

// Both folders are tried; a folder that could not be listed is named, so that the confirmation
// never stands for permissions that were not set.
void MainWindow::setServerFolderPermissions() {
  const QString base = includeTrailingPathDelimiter(m_serverFolder);
  QStringList missing;
  for (const QString& folder : {base + QStringLiteral("Config"), base + QStringLiteral("Data")})
    if (!setFolderPermissions(folder, true))
      missing << QStringLiteral("The folder \"%1\" does not exist or cannot be read.").arg(folder);
  if (missing.isEmpty())
    showInformation(QStringLiteral("Permissions have been set."));
  else
    showError(QStringLiteral("Permissions could not be set."), missing.join(u'\n'));
}

bool MainWindow::serverRunning() const {
  return isProcessRunning(serviceRow(Service::Server).processImage);
}

void MainWindow::showServerSessions() {
  if (serverRunning()) showModalDialog<ServerSessionsDialog>(*m_database);
}

void MainWindow::showCourierbayQueue() {
  if (!serverRunning()) {
    showError(QStringLiteral(
        "Unable to view Courierbay queue because the Ringlark Server is not running!"));
    return;
  }
  showModalDialog<CourierbayQueueDialog>(*m_database);
}

void MainWindow::editCourierbaySettings() {
  if (!serverRunning()) {
    showError(QStringLiteral(
        "Unable to view Courierbay settings because the Ringlark Server is not running!"));
    return;
  }
  showModalDialog<CourierbaySettingsDialog>(*m_database);
}

// The IP bar is written again whenever the dialog closes, changed or not.
void MainWindow::editServerSettings() {
  showModalDialog<ServerSettingsDialog>(*m_database);
  m_addressBar->showAddress();
}

void MainWindow::loadServerFolder() {
  m_serverFolder = readSetting(keys::baseFolder);
}

void MainWindow::editRecovery(Service row) {
  const auto& end = lastEnd(row);
  const QString caption = serviceRow(row).homeCaption;
  showModalDialog<RecoveryDialog>(row, m_serverFolder,
                                  end ? endSentence(caption, *end, now()) : QString());
  m_poller.refreshSettings(row);
  showRecoveryLine(row);
}
