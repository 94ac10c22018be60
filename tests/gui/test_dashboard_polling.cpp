// The status poll of the main window on temporary simulated machines.
#include <QListWidget>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/ServiceTable.h"
#include "services/ServiceManagement.h"
#include "services/ServiceManagementQt.h"
#include "support/CountingHost.h"
#include "support/DashboardFixture.h"
#include "support/ModalAnswerer.h"

class DashboardPolling : public QObject {
  Q_OBJECT
 private slots:
  void eachRowShowsItsStateWithExactlyItsButtons();
  void failingCheckShowsStatusUnknownAndTheNextTickRecovers();
  void oneTickWalksTheProcessesOnce();
  void oneTickOpensTheServiceManagerOnce();
  void versionsAreReadAgainOnlyWhenTheFileChanges();
  void hiddenRowsHaveNoMenuItemOrHomeLine();
  void helpFollowsThePage();
  void endToEndInstallStartStopUninstallThroughTheRealPoll();
};

void DashboardPolling::eachRowShowsItsStateWithExactlyItsButtons() {
  TestMachine machine;
  const auto& server = serviceRow(Service::Server);
  registerService(machine, server.serviceName, server.executable, true);
  startServiceByName(server.serviceName);
  registerService(machine, "Courierbay 6", "C:\\Courierbay6\\Courierbay6.exe", true);
  // Skyloft runs outside the service manager: running wins over not installed.
  machine.installStandin("Skyloft.exe", L"C:\\Ringlark5Server\\Skyloft.exe");
  machine.host().startProcess(L"C:\\Ringlark5Server\\Skyloft.exe", {});
  MainWindow window;
  pollOnce(window);

  struct Expected {
    const char* infix;
    const char* caption;
    QColor colour;
    int glyph;
    bool install, start, stop, uninstall;
  };
  const Expected cases[] = {
      {"Server", "Service is installed and running.", QColor(0, 128, 0), 0, false, false, true,
       false},
      {"Courierbay", "Service is installed but NOT running.", QColor(255, 0, 0), 1, false, true,
       false, true},
      {"AutoUpdate", "Service is NOT installed.", QColor(102, 102, 102), 2, true, false, false,
       false},
      {"Skyloft", "Service is installed and running.", QColor(0, 128, 0), 0, false, false, true,
       false},
  };
  for (const auto& c : cases) {
    GlyphLabel* status = statusLabel(window, c.infix);
    QCOMPARE(status->caption(), QString(c.caption));
    QCOMPARE(status->captionColor(), c.colour);
    QCOMPARE(status->glyph(), c.glyph);
    QCOMPARE(child<GlyphLabel>(window, QStringLiteral("lbl%1Overview").arg(c.infix))->glyph(),
             c.glyph);
    const bool enabled[] = {c.install, c.start, c.stop, c.uninstall};
    const char* actions[] = {"Install", "Start", "Stop", "Uninstall"};
    for (int i = 0; i < 4; ++i)
      QCOMPARE(namedButton(window, QStringLiteral("btn%1%2").arg(actions[i], c.infix))->isEnabled(),
               enabled[i]);
  }
  QVERIFY(window.isRunning(Service::Server) && window.isInstalled(Service::Server));
  QVERIFY(window.isRunning(Service::Skyloft) &&
          !window.isInstalled(Service::Skyloft));  // hidden Skyloft row polled too
  QCOMPARE(child<QLabel>(window, "lblServerVersion")->text(), QString("5.2.31"));
  QCOMPARE(child<QLabel>(window, "lblAutoUpdateVersion")->text(), QString("n/a"));
}

// A running service whose check fails must not go on showing "running".
void DashboardPolling::failingCheckShowsStatusUnknownAndTheNextTickRecovers() {
  TestMachine machine;
  const auto& server = serviceRow(Service::Server);
  registerService(machine, server.serviceName, server.executable, true);
  startServiceByName(server.serviceName);
  MainWindow window;
  pollOnce(window);
  QVERIFY(namedButton(window, "btnStopServer")->isEnabled());

  machine.host().setAdministrator(false);  // the service manager now refuses the checks
  pollOnce(window);
  QVERIFY(child<QTimer>(window, "ServiceTimer")->isActive());
  QCOMPARE(statusLabel(window, "Server")->caption(),
           QString("Service status unknown: System Error. Code: 5. Access is denied."));
  QCOMPARE(statusLabel(window, "Server")->glyph(), 2);
  for (const char* action : {"Install", "Start", "Stop", "Uninstall"})
    QVERIFY(!namedButton(window, QStringLiteral("btn%1Server").arg(action))->isEnabled());
  QVERIFY(!window.isRunning(Service::Server));

  machine.host().setAdministrator(true);
  pollOnce(window);
  QCOMPARE(statusLabel(window, "Server")->caption(), QString("Service is installed and running."));
  QVERIFY(namedButton(window, "btnStopServer")->isEnabled());
}

// The eight rows of a tick share one snapshot: a process that starts between two checks of the
// same tick is seen by the next tick, and outside a tick every check walks the processes afresh.
void DashboardPolling::oneTickWalksTheProcessesOnce() {
  TestMachine machine;
  const auto& server = serviceRow(Service::Server);
  registerService(machine, server.serviceName, server.executable, true);
  {
    const ProcessSnapshotScope tick;
    QVERIFY(!isProcessRunning(QString::fromLatin1(server.processImage)));
    startServiceByName(server.serviceName);
    QVERIFY(!isProcessRunning(QString::fromLatin1(server.processImage)));
  }
  QVERIFY(isProcessRunning(QString::fromLatin1(server.processImage)));
  MainWindow window;
  pollOnce(window);
  QCOMPARE(statusLabel(window, "Server")->caption(), QString("Service is installed and running."));
}

// The eight services and the shown page's start type and recovery come from one open of the
// service manager a tick; the page draws what the tick read.
void DashboardPolling::oneTickOpensTheServiceManagerOnce() {
  TestMachine machine(makeCountingHost);
  auto& host = static_cast<CountingHost&>(machine.host());
  const auto& server = serviceRow(Service::Server);
  registerService(machine, server.serviceName, server.executable, true);
  startServiceByName(server.serviceName);
  registerService(machine, "Courierbay 6", "C:\\Courierbay6\\Courierbay6.exe", true);
  MainWindow window;
  window.showPage(pageOf(Service::Server));
  auto* recovery = child<QLabel>(window, "lblServerRecovery");
  for (const int page : {pageOf(Service::Server), 0, pageOf(Service::Courierbay)}) {
    window.showPage(page);
    pollOnce(window);  // the first tick of a page: its line is read afresh on showing it
    const int before = host.counts.managerOpens;
    pollOnce(window);
    QCOMPARE(host.counts.managerOpens - before, 1);
  }
  window.showPage(pageOf(Service::Server));
  pollOnce(window);
  QCOMPARE(statusLabel(window, "Server")->caption(), QString("Service is installed and running."));
  QVERIFY2(recovery->text().startsWith("Start: Manual; no restart"), qPrintable(recovery->text()));
  changeServiceStartConfig(L"Ringlark 5 Server", {platform::kServiceAutoStart, false});
  pollOnce(window);  // a change made elsewhere shows at the next tick
  QVERIFY2(recovery->text().startsWith("Start: Automatic;"), qPrintable(recovery->text()));
}

// A version read opens the whole program file: it is read again only when the file's size or
// modification time changed, and a file that is gone shows n/a.
void DashboardPolling::versionsAreReadAgainOnlyWhenTheFileChanges() {
  TestMachine machine(makeCountingHost);
  auto& host = static_cast<CountingHost&>(machine.host());
  const std::wstring program = L"C:\\Ringlark5Server\\Ringlark5Server.exe";
  machine.installStandin("Ringlark5Server.exe", program);
  const auto file = machine.host().nativePath(program);
  MainWindow window;
  auto* version = child<QLabel>(window, "lblServerVersion");
  pollOnce(window);
  QCOMPARE(host.counts.versionReads, 1);
  QCOMPARE(host.counts.versionBytes, std::filesystem::file_size(file));
  pollOnce(window);
  QCOMPARE(host.counts.versionReads, 1);
  struct Change {
    const char* name;
    std::function<void()> make;
    int reads;
    const char* shown;
  };
  const Change changes[] = {
      {"grown", [&] { std::ofstream(file, std::ios::app) << "more"; }, 2, "5.2.31"},
      {"touched",
       [&] {
         std::filesystem::last_write_time(
             file, std::filesystem::last_write_time(file) + std::chrono::hours(1));
       },
       3, "5.2.31"},
      {"removed", [&] { std::filesystem::remove(file); }, 3, "n/a"},
      {"back", [&] { machine.installStandin("Ringlark5Server.exe", program); }, 4, "5.2.31"},
  };
  for (const auto& change : changes) {
    change.make();
    pollOnce(window);
    pollOnce(window);
    QVERIFY2(host.counts.versionReads == change.reads, change.name);
    QVERIFY2(version->text() == change.shown, change.name);
  }
}

void DashboardPolling::hiddenRowsHaveNoMenuItemOrHomeLine() {
  TestMachine machine;
  MainWindow window;
  auto* menu = child<QListWidget>(window, "MenuGroup");
  QCOMPARE(menu->count(), 9);
  for (int item = 0; item < 9; ++item)
    QCOMPARE(menu->item(item)->isHidden(), item == 3 || item == 8);
  QVERIFY(!child<GlyphLabel>(window, "lblContactsSyncOverview")->isVisibleTo(&window));
  QVERIFY(!child<GlyphLabel>(window, "lblSkyloftOverview")->isVisibleTo(&window));
  // The six shown lines close up: one line every 36 pixels, in the service table's order.
  int expectedTop = child<GlyphLabel>(window, "lblAutoUpdateOverview")->y();
  for (const char* infix : {"AutoUpdate", "CallerIDService", "Courierbay", "NotificationService",
                            "Server", "ServiceMonitor"}) {
    QCOMPARE(child<GlyphLabel>(window, QStringLiteral("lbl%1Overview").arg(infix))->y(),
             expectedTop);
    expectedTop += 36;
  }
}

void DashboardPolling::helpFollowsThePage() {
  TestMachine machine;
  MainWindow window;
  window.showHelpForPage();
  window.showPage(6);
  window.showHelpForPage();
  window.showPage(8);  // Skyloft has no topic
  window.showHelpForPage();
  auto launches = machine.host().launches();
  QCOMPARE(launches.size(), std::size_t(2));
  QCOMPARE(launches[0].parameters, std::wstring(L"\"index.html?Overview.html\""));
  QCOMPARE(launches[1].parameters, std::wstring(L"\"index.html?Ringlark-5-Server.html\""));
  QCOMPARE(child<QLabel>(window, "HeaderPanel")->text(), QString("Skyloft Service"));
}

void DashboardPolling::endToEndInstallStartStopUninstallThroughTheRealPoll() {
  TestMachine machine;
  machine.installStandin("Ringlark5Server.exe", L"C:\\Ringlark5Server\\Ringlark5Server.exe");
  MainWindow window;
  window.show();
  window.showPage(6);
  GlyphLabel* status = statusLabel(window, "Server");
  constexpr int kWait = 8000;  // a few two-second ticks
  QTRY_VERIFY_WITH_TIMEOUT(namedButton(window, "btnInstallServer")->isEnabled(), kWait);
  QTest::mouseClick(namedButton(window, "btnInstallServer"), Qt::LeftButton);
  QTRY_COMPARE_WITH_TIMEOUT(status->caption(), QString("Service is installed but NOT running."),
                            kWait);
  QTest::mouseClick(namedButton(window, "btnStartServer"), Qt::LeftButton);
  QTRY_COMPARE_WITH_TIMEOUT(status->caption(), QString("Service is installed and running."), kWait);
  QVERIFY(namedButton(window, "btnStopServer")->isEnabled());
  QTest::mouseClick(namedButton(window, "btnStopServer"), Qt::LeftButton);
  QTRY_COMPARE_WITH_TIMEOUT(status->caption(), QString("Service is installed but NOT running."),
                            kWait);
  QTest::mouseClick(namedButton(window, "btnUninstallServer"), Qt::LeftButton);
  QTRY_COMPARE_WITH_TIMEOUT(status->caption(), QString("Service is NOT installed."), kWait);
  QCOMPARE(machine.host().firewallRules().size(), std::size_t(5));
}

QTEST_MAIN(DashboardPolling)
#include "test_dashboard_polling.moc"
