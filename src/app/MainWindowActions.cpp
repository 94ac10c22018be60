// Install, start, stop and uninstall of one row, all rows at once, and the server's firewall
// rules. None of them changes the screen: the next status tick shows their effect.
#include "app/DashboardRows.h"
#include "app/MainWindow.h"
#include "app/ServerStartWatch.h"
#include "common/CommonMethods.h"
#include "platform/OsError.h"
#include "platform/WindowsHost.h"
#include "services/ServiceCatalogue.h"
#include "services/ServiceManagementQt.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ScreenCursor.h"

namespace {
const ServiceRow& ServiceOf(int row) {
  return kServiceCatalogue[std::size_t(row)];
}

// A refused server start also names the programs that hold the server's ports.
QString StartErrorText(int row, const std::exception& error) {
  const QString text = QString::fromUtf8(error.what());
  const QString conflicts = row == kServerRow ? ServerPortConflicts() : QString();
  return conflicts.isEmpty() ? text : text + u'\n' + conflicts;
}

// Runs the row's executable elevated with one switch, after checking that it exists.
void RunServiceProgram(int row, const char* missingMessage, const QString& argument) {
  const QString executable = ServiceOf(row).executable;
  if (!FileExists(executable)) {
    ShowError(missingMessage);
    return;
  }
  HourglassScope hourglass;
  RunElevated(executable, argument);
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

void MainWindow::InstallClick(int row) {
  RunServiceProgram(row, DashboardRows()[std::size_t(row)].installMissing,
                    QStringLiteral("/install"));
  if (row == kServerRow) AddFirewallRules();
}

void MainWindow::UninstallClick(int row) {
  RunServiceProgram(row, DashboardRows()[std::size_t(row)].uninstallMissing,
                    QStringLiteral("/uninstall"));
}

void MainWindow::StartClick(int row) {
  HourglassScope hourglass;
  try {
    if (IsServiceInstalled(ServiceOf(row).serviceName) &&
        !IsProcessRunning(ServiceOf(row).processImage)) {
      StartServiceByName(ServiceOf(row).serviceName);
      if (row == kServerRow) WatchServerStart();
    }
  } catch (const std::exception& error) {
    ShowError(StartErrorText(row, error));
  }
}

void MainWindow::WatchServerStart() {
  if (!m_serverStartWatch)
    m_serverStartWatch = new ServerStartWatch(this, [this] { return ServerRunning(); });
  m_serverStartWatch->Watch();
}

// A refused stop falls back to ending the service's processes by force, silently.
void MainWindow::StopClick(int row) {
  HourglassScope hourglass;
  m_ends.ExpectStop(row, Now());  // its stop is no surprise
  if (row == kServerRow && m_serverStartWatch) m_serverStartWatch->Cancel();
  try {
    if (IsProcessRunning(ServiceOf(row).processImage))
      StopServiceByName(ServiceOf(row).serviceName);
  } catch (const std::exception&) {
    TerminateProcessesByName(ServiceOf(row).processImage);
  }
}

void MainWindow::StartAllServices() {
  for (int row : kAllServicesRows) StartClick(row);
}

void MainWindow::StopAllServices() {
  for (int row : kAllServicesRows) StopClick(row);
}

void MainWindow::AddFirewallRules() {
  const QString program = GetProgramFolder() + QStringLiteral("Ringlark5Server.exe");
  try {
    for (const char* name : kOldRuleNames) RemoveFirewallRule(name);
    for (const auto& rule : kNewRules)
      AddFirewallRule(rule.kind, rule.name, rule.description, program, rule.port);
  } catch (const std::exception& error) {
    // The firewall's own message, without the code line of an operating-system error.
    auto* osError = dynamic_cast<const platform::OsError*>(&error);
    ShowTaskDialog(QMessageBox::Critical, QStringLiteral("Firewall Error"),
                   QStringLiteral("Unable to add firewall exception for Ringlark 5 Server."),
                   QString::fromStdString(osError ? osError->systemText() : error.what()));
  }
}
