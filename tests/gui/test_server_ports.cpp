// The server's ports and their programs: a start of the Ringlark Server that fails, or whose
// process ends within seconds, names the other program holding one of its ports; the server
// page lists the ports with their programs on demand.
#include <QTableWidget>
#include <QtTest>

#include "app/ServiceTable.h"
#include "diagnostics/ServerPortsDialog.h"
#include "support/DashboardFixture.h"
#include "support/HeldPort.h"
#include "support/ModalAnswerer.h"
#include "support/SettingsFiles.h"

namespace {
using platform::PortListener;

// A port number no program uses on the machine's addresses: held off the machine.
class UnusedPort {
 public:
  std::uint16_t port() const { return held_.port(); }

 private:
  HeldPort held_ = HeldPort::belowChosenPorts(PortListener::Udp, "127.0.0.9");
};

void writeServerPorts(TestMachine& machine, std::uint16_t serverPort,
                      std::uint16_t notificationsPort) {
  writeSettingsFile(machine, "Ringlark5Server.ini",
                    "[Server]\r\nServerPort=" + std::to_string(serverPort) +
                        "\r\nNotificationsPort=" + std::to_string(notificationsPort) + "\r\n");
}

QString inUseLine(std::uint16_t port) {
  return QStringLiteral("Port %1 is in use by %2 (process %3).")
      .arg(port)
      .arg(QString::fromStdWString(ownImageName()))
      .arg(ownProcessId());
}

void registerServer(TestMachine& machine, bool withProgram) {
  const auto& server = serviceRow(Service::Server);
  registerService(machine, server.serviceName, server.executable, withProgram);
}

std::vector<platform::ProcessEntry> serverProcesses(TestMachine& machine) {
  return machine.host().processSnapshot();
}

// The rows of the ports window, opened from the server page, as text.
QList<QStringList> portsWindowRows(MainWindow& window) {
  QList<QStringList> rows;
  ModalAnswerer answerer;
  answerer.onDialog = [&](QWidget* dialog) {
    auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("grdPorts"));
    for (int row = 0; grid && row < grid->rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < grid->columnCount(); ++column)
        cells << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
      rows << cells;
    }
    dialog->close();
  };
  QTest::mouseClick(namedButton(window, "btnServerPorts"), Qt::LeftButton);
  return rows;
}
}  // namespace

class ServerPorts : public QObject {
  Q_OBJECT
 private slots:
  void serverEndingAtOnceNamesTheProgramHoldingItsPort();
  void refusedStartKeepsItsMessageAndNamesTheHolder();
  void stopByThisProgramWithinTheWatchIsNoFailure();
  void portsWindowListsEachPortWithItsPrograms();
  void f5ListsThePortsAnew();
};

// The server stand-in cannot bind its notifications port, which this test holds, and ends.
void ServerPorts::serverEndingAtOnceNamesTheProgramHoldingItsPort() {
  TestMachine machine;
  registerServer(machine, true);
  UnusedPort serverPort;
  HeldPort notifications(PortListener::Udp, "127.0.0.2");
  writeServerPorts(machine, serverPort.port(), notifications.port());
  MainWindow window;
  ModalAnswerer answerer;
  window.startService(Service::Server);
  QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 1, 10000);
  QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
  QCOMPARE(answerer.seen[0].text, "Ringlark 5 Server ended right after it was started.\n" +
                                      inUseLine(notifications.port()));
  QVERIFY(serverProcesses(machine).empty());
}

// The service's program is missing: the service manager refuses the start.
void ServerPorts::refusedStartKeepsItsMessageAndNamesTheHolder() {
  TestMachine machine;
  registerServer(machine, false);
  UnusedPort notifications;
  MainWindow window;
  QString refusal;
  {
    UnusedPort serverPort;
    writeServerPorts(machine, serverPort.port(), notifications.port());
    ModalAnswerer answerer;
    window.startService(Service::Server);
    QCOMPARE(answerer.seen.size(), 1);
    refusal = answerer.seen[0].text;
    QVERIFY(!refusal.contains("Port "));
    QVERIFY2(refusal.startsWith("Ringlark 5 Server was not started.\nSystem Error.  Code: "),
             qPrintable(refusal));
  }
  HeldPort serverPort(PortListener::Tcp, "127.0.0.1");
  writeServerPorts(machine, serverPort.port(), notifications.port());
  ModalAnswerer answerer;
  window.startService(Service::Server);
  QCOMPARE(answerer.texts(), QStringList{refusal + "\n" + inUseLine(serverPort.port())});
}

// The stand-in leaves the database port to the database server, so it runs although this test
// holds that port; a stop right after the start must not be taken for a failed start.
void ServerPorts::stopByThisProgramWithinTheWatchIsNoFailure() {
  TestMachine machine;
  registerServer(machine, true);
  HeldPort serverPort(PortListener::Tcp, "127.0.0.2");
  UnusedPort notifications;
  writeServerPorts(machine, serverPort.port(), notifications.port());
  MainWindow window;
  ModalAnswerer answerer;
  window.startService(Service::Server);
  QVERIFY(waitUntil([&] { return !serverProcesses(machine).empty(); }));
  QVERIFY(machine.serviceReportsRunning(L"Ringlark 5 Server"));
  window.stopService(Service::Server);
  QVERIFY(waitUntil([&] { return serverProcesses(machine).empty(); }));
  QTest::qWait(1000);  // four checks of the watch
  QVERIFY(answerer.seen.isEmpty());
}

void ServerPorts::portsWindowListsEachPortWithItsPrograms() {
  TestMachine machine;
  registerServer(machine, true);
  HeldPort serverPort(PortListener::Tcp, "127.0.0.2");
  UnusedPort notifications;
  writeServerPorts(machine, serverPort.port(), notifications.port());
  MainWindow window;
  const QString server = QString::number(serverPort.port());
  const QString notify = QString::number(notifications.port());
  const QStringList heldByTest = {server, "TCP", "Server Port",
                                  QString::fromStdWString(ownImageName()),
                                  QString::number(ownProcessId())};
  auto rows = portsWindowRows(window);
  QVERIFY(rows.size() >= 3);
  QCOMPARE(rows[0], heldByTest);
  QCOMPARE(rows[1], (QStringList{notify, "UDP", "Notifications Port", "(not in use)", ""}));
  QCOMPARE(rows.last().mid(0, 3), (QStringList{"15350", "UDP", "AutoDiscovery Port"}));

  window.startService(Service::Server);
  QVERIFY(waitUntil([&] { return !serverProcesses(machine).empty(); }));
  const QString pid = QString::number(serverProcesses(machine).at(0).processId);
  const QStringList serverHolds = {notify, "UDP", "Notifications Port",
                                   "Ringlark5Server.exe (Ringlark 5)", pid};
  QVERIFY(waitUntil([&] { return portsWindowRows(window).contains(serverHolds); }, 5000));
  rows = portsWindowRows(window);
  QCOMPARE(rows[0], heldByTest);
  QVERIFY(rows.contains(
      QStringList{"15350", "UDP", "AutoDiscovery Port", "Ringlark5Server.exe (Ringlark 5)", pid}));
}

// F5 lists the ports anew, as Refresh does: a port taken since shows its holder.
void ServerPorts::f5ListsThePortsAnew() {
  TestMachine machine;
  registerServer(machine, true);
  UnusedPort serverPort, notifications;
  writeServerPorts(machine, serverPort.port(), notifications.port());
  ServerPortsDialog dialog;
  dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("grdPorts"));
  auto holderOfFirst = [&] { return grid->item(0, 3) ? grid->item(0, 3)->text() : QString(); };
  QCOMPARE(holderOfFirst(), QString("(not in use)"));
  HeldPort held(PortListener::Tcp, "127.0.0.2", serverPort.port());
  QCOMPARE(holderOfFirst(), QString("(not in use)"));
  QTest::keyClick(&dialog, Qt::Key_F5);
  QCOMPARE(holderOfFirst(), QString::fromStdWString(ownImageName()));
}

QTEST_MAIN(ServerPorts)
#include "test_server_ports.moc"
