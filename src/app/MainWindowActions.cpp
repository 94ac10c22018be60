// Install, start, stop and uninstall of one row, all rows at once, and the server's firewall
// rules. None of them changes the screen: the next status tick shows their effect.
#include "app/MainWindow.h"
#include "app/ServerStartWatch.h"
#include "app/ServiceTable.h"
#include "platform/OsError.h"
#include "platform/WindowsHost.h"
#include "services/ServiceManagementQt.h"
#include "system/SystemRoutines.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ScreenCursor.h"

namespace {

// A refused start names the service (a full disk gives only the system's text); a refused server
// start also names the programs that hold the server's ports.
QString startErrorText(Service row, const std::exception& error) {
  const QString text = QStringLiteral("%1 was not started.\n")
                           .arg(QString::fromLatin1(serviceRow(row).homeCaption)) +
                       QString::fromUtf8(error.what());
  const QString conflicts = row == Service::Server ? serverPortConflicts() : QString();
  return conflicts.isEmpty() ? text : text + u'\n' + conflicts;
}

// Runs the row's executable elevated with one switch, after checking that it exists.
void runServiceProgram(Service row, const char* missingMessage, const QString& argument) {
  const QString executable = serviceRow(row).executable;
  if (!fileExists(executable)) {
    showError(missingMessage);
    return;
  }
  HourglassScope hourglass;
  try {
    runElevated(executable, argument);
  } catch (const UntrustedProgramError& error) {
    showError(QString::fromUtf8(error.what()));
  }
}

const char* const kOldRuleNames[] = {
    "Ringlark 5 Server TCP",
    "Ringlark 5 Server UDP",
    "Ringlark 5 Server Outbound TCP",
    "Ringlark 5 Server Outbound UDP",
    "Ringlark 5 Server Outbound Data Port",
    "Ringlark 5 Server Outbound AutoDiscovery Port",
    "Ringlark 5 Server Outbound Notification Port",
    "Ringlark 5 Server Outbound Comms Port",
    "Ringlark 5 Server Outbound Broadcast Port",
    "Ringlark 5 Caller ID",
    "Ringlark 5 Caller ID Broadcast",
};

struct NewRule {
  FirewallRuleKind kind;
  const char* name;
  const char* description;
  std::int32_t port;
};

const char kDatabaseDescription[] =
    "Essential for providing database connections between Ringlark 5 Server and Ringlark 5 on "
    "each workstation.";
const char kDiscoveryDescription[] = "Allows Ringlark 5 Workstation to find the Ringlark 5 Server.";

const NewRule kNewRules[] = {
    {kInboundTCPRule, "Ringlark 5 Server TCP", kDatabaseDescription, 12600},
    {kInboundUDPRule, "Ringlark 5 Server UDP", kDiscoveryDescription, 15350},
    {kOutboundTCPRule, "Ringlark 5 Server Outbound Data Port", kDatabaseDescription, 12600},
    {kOutboundUDPRule, "Ringlark 5 Server Outbound Notification Port",
     "Required for notification of new messages for each user.", 12601},
    {kOutboundUDPRule, "Ringlark 5 Server Outbound AutoDiscovery Port", kDiscoveryDescription,
     15350},
};
}  // namespace

void MainWindow::installService(Service row) {
  runServiceProgram(row, serviceRow(row).installMissing, QStringLiteral("/install"));
  if (row == Service::Server) addFirewallRules();
}

void MainWindow::uninstallService(Service row) {
  runServiceProgram(row, serviceRow(row).uninstallMissing, QStringLiteral("/uninstall"));
}

void MainWindow::startService(Service row) {
  HourglassScope hourglass;
  try {
    if (isServiceInstalled(serviceRow(row).serviceName) &&
        !isProcessRunning(serviceRow(row).processImage)) {
      startServiceByName(serviceRow(row).serviceName);
      m_poller.noteStart(row);
      if (row == Service::Server) watchServerStart();
    }
  } catch (const std::exception& error) {
    showError(startErrorText(row, error));
  }
}

void MainWindow::watchServerStart() {
  if (!m_serverStartWatch)
    m_serverStartWatch = new ServerStartWatch(this, [this] { return serverRunning(); });
  m_serverStartWatch->watch();
}

// A refused stop falls back to ending the service's processes by force, silently.
void MainWindow::stopService(Service row) {
  HourglassScope hourglass;
  m_poller.expectStop(row);  // its stop is no surprise
  if (row == Service::Server && m_serverStartWatch) m_serverStartWatch->cancel();
  try {
    if (isProcessRunning(serviceRow(row).processImage))
      stopServiceByName(serviceRow(row).serviceName);
  } catch (const std::exception&) {
    terminateProcessesByName(serviceRow(row).processImage);
  }
}

void MainWindow::startAllServices() {
  for (Service row : kStartAllServices) startService(row);
}

void MainWindow::stopAllServices() {
  for (Service row : kStartAllServices) stopService(row);
}

void MainWindow::addFirewallRules() {
  const QString program = getProgramFolder() + QStringLiteral("Ringlark5Server.exe");
  try {
    for (const char* name : kOldRuleNames) removeFirewallRule(name);
    for (const auto& rule : kNewRules)
      addFirewallRule(rule.kind, rule.name, rule.description, program, rule.port);
  } catch (const std::exception& error) {
    // The firewall's own message, without the code line of an operating-system error.
    auto* osError = dynamic_cast<const platform::OsError*>(&error);
    showTaskDialog(QMessageBox::Critical, QStringLiteral("Firewall Error"),
                   QStringLiteral("Unable to add firewall exception for Ringlark 5 Server."),
                   QString::fromStdString(osError ? osError->systemText() : error.what()));
  }
}
