// Install, uninstall, start and stop from the main window, and the server's firewall rules.
#include <signal.h>

#include <QtTest>

#include "app/ServiceTable.h"
#include "services/ServiceManagementQt.h"
#include "support/CaseTrace.h"
#include "support/DashboardFixture.h"
#include "support/ModalAnswerer.h"
#include "support/StandinHangs.h"
#include "system/SystemRoutines.h"
#include "widgets/Glyphs.h"

namespace {
QStringList ruleNames(TestMachine& machine) {
  QStringList names;
  for (const auto& rule : machine.host().firewallRules())
    names << QString::fromStdWString(std::get<std::wstring>(rule.at(0).second));
  return names;
}

const QStringList kFiveRules = {"Ringlark 5 Server TCP", "Ringlark 5 Server UDP",
                                "Ringlark 5 Server Outbound Data Port",
                                "Ringlark 5 Server Outbound Notification Port",
                                "Ringlark 5 Server Outbound AutoDiscovery Port"};
}  // namespace

class DashboardActions : public QObject {
  Q_OBJECT
 private slots:
  void missingExecutableShowsTheRowsOwnMessage();
  void serverInstallReplacesFirewallRulesEvenWithoutTheProgram();
  void firewallFailureShowsTheFirewallErrorDialog();
  void startOnRunningAndStopOnStoppedDoNothing();
  void refusedStopFallsBackToTermination();
  void aHungServiceShowsItsPendingStateAndStopEndsIt();
  void startAllAndStopAllCoverTheSixShownRows();
};

// Install is enabled while a row is not installed, Uninstall while it is registered and stopped:
// both are clicked on a machine where no program file exists.
void DashboardActions::missingExecutableShowsTheRowsOwnMessage() {
  const std::pair<const char*, const char*> messages[] = {
      {"Unable to find C:\\Ringlark5Server\\ServerAutoUpdate.exe.",
       "Unable to find serverautoupdate.exe."},
      {"Unable to find C:\\Ringlark5Server\\CallerIDService.exe.",
       "Unable to find C:\\Ringlark5Server\\CallerIDService.exe."},
      {"Unable to find C:\\Ringlark5Server\\ContactsSync.exe.",
       "Unable to find C:\\Ringlark5Server\\ContactsSync.exe."},
      {"Unable to find C:\\Courierbay6\\Courierbay6.exe.", "Unable to find courierbay6.exe."},
      {"Unable to find NotificationService.exe.", "Unable to find notificationservice.exe."},
      {"Unable to find Ringlark5Server.exe.", "Unable to find ringlark5server.exe."},
      {"Unable to find C:\\Ringlark5Server\\ServiceMonitor.exe.",
       "Unable to find C:\\Ringlark5Server\\ServiceMonitor.exe."},
      {"Unable to find C:\\Ringlark5Server\\Skyloft.exe.",
       "Unable to find C:\\Ringlark5Server\\Skyloft.exe."},
  };
  for (bool registered : {false, true}) {
    TestMachine machine;
    if (registered)
      for (Service s : kServices)
        registerService(machine, serviceRow(s).serviceName, serviceRow(s).executable, false);
    MainWindow window;
    pollOnce(window);
    for (Service row : kServices) {
      ModalAnswerer answerer;
      const QString action = registered ? "btnUninstall" : "btnInstall";
      QTest::mouseClick(namedButton(window, action + serviceRow(row).infix), Qt::LeftButton);
      const auto& [install, uninstall] = messages[indexOf(row)];
      QCOMPARE(answerer.texts(), QStringList{registered ? uninstall : install});
      QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
    }
    QVERIFY(machine.host().launches().empty());
  }
}

void DashboardActions::serverInstallReplacesFirewallRulesEvenWithoutTheProgram() {
  TestMachine machine;
  for (const char* old : {"Ringlark 5 Server Outbound TCP", "Ringlark 5 Caller ID Broadcast",
                          "Ringlark 5 Server TCP"})
    addFirewallRule(kInboundTCPRule, old, "old", "C:\\Old\\Ringlark5Server.exe", 1);
  addFirewallRule(kInboundTCPRule, "Somebody Else", "kept", "C:\\Other.exe", 80);
  MainWindow window;
  for (int install = 0; install < 2; ++install) {
    ModalAnswerer answerer;
    window.installService(Service::Server);
    QCOMPARE(answerer.texts(), QStringList{"Unable to find Ringlark5Server.exe."});
  }
  QCOMPARE(ruleNames(machine), QStringList{"Somebody Else"} + kFiveRules);
  const auto rules = machine.host().firewallRules();
  using V = platform::AutomationValue;
  const std::pair<int, V> portsAndProtocols[] = {
      {12600, 6}, {15350, 17}, {12600, 6}, {12601, 17}, {15350, 17}};
  for (int i = 0; i < 5; ++i) {
    const auto& rule = rules[std::size_t(i + 1)];
    auto value = [&](const wchar_t* name) {
      for (const auto& [property, v] : rule)
        if (property == name) return v;
      return V(L"<unset>");
    };
    QCOMPARE(value(L"ApplicationName"), V(L"C:\\Ringlark5Server\\Ringlark5Server.exe"));
    QCOMPARE(value(L"LocalPorts"), V(std::to_wstring(portsAndProtocols[i].first)));
    QCOMPARE(value(L"Protocol"), portsAndProtocols[i].second);
    QCOMPARE(value(L"Grouping"), i < 2 ? V(L"<unset>") : V(L"Ringlark 5"));
  }
}

void DashboardActions::firewallFailureShowsTheFirewallErrorDialog() {
  TestMachine machine;
  MainWindow window;
  machine.host().setAdministrator(false);
  ModalAnswerer answerer;
  window.addFirewallRules();
  QCOMPARE(answerer.seen.size(), 1);
  QCOMPARE(answerer.seen[0].title, QString("Firewall Error"));
  QVERIFY(
      answerer.seen[0].text.contains("Unable to add firewall exception for Ringlark 5 Server."));
  QCOMPARE(answerer.seen[0].informativeText, QString("Access is denied."));
}

void DashboardActions::startOnRunningAndStopOnStoppedDoNothing() {
  TestMachine machine;
  const auto& server = serviceRow(Service::Server);
  registerService(machine, server.serviceName, server.executable, true);
  registerService(machine, "Courierbay 6", "C:\\Courierbay6\\Courierbay6.exe", true);
  startServiceByName(server.serviceName);
  MainWindow window;
  ModalAnswerer answerer;
  window.startService(Service::Server);     // running already: no second start, no error
  window.stopService(Service::Courierbay);  // Courierbay registered but stopped
  window.startAllServices();                // AutoUpdate and others not registered: skipped quietly
  QVERIFY(answerer.seen.isEmpty());
  QCOMPARE(machine.host().processSnapshot().size(), std::size_t(2));  // server + Courierbay now
}

void DashboardActions::refusedStopFallsBackToTermination() {
  TestMachine machine;
  machine.installStandin("Ringlark5Server.exe", L"C:\\Ringlark5Server\\Ringlark5Server.exe");
  machine.host().startProcess(L"C:\\Ringlark5Server\\Ringlark5Server.exe", {});
  machine.host().startProcess(L"C:\\Ringlark5Server\\Ringlark5Server.exe", {});
  MainWindow window;
  ModalAnswerer answerer;
  window.stopService(Service::Server);  // not a registered service: the stop is refused
  QVERIFY(waitUntil([] { return !isProcessRunning("ringlark5server.exe"); }));
  QVERIFY(answerer.seen.isEmpty());
}

// A hung Courierbay. Stuck once it said it stops: its page and Home say it is stopping, and
// Stop, still offered, ends its processes (the service manager refuses a second stop). Stuck in
// its start: they say it is starting, and Stop ends it. Frozen (SIGSTOP) before it can act on
// the stop: Stop ends it once the manager's control wait has passed.
void DashboardActions::aHungServiceShowsItsPendingStateAndStopEndsIt() {
  const struct {
    const char* hangs;  // "": frozen by the test
    const char* pending;
    const char* home;
  } cases[] = {
      {"stopping", "Service is installed and stopping...", "Courierbay (Stopping)"},
      {"starting", "Service is installed and starting...", "Courierbay (Starting)"},
      {"", nullptr, nullptr},
  };
  constexpr std::chrono::milliseconds kControlWait{600};
  for (const auto& hung : cases) {
    CaseTrace trace(*hung.hangs ? hung.hangs : "frozen");
    TestMachine machine;
    machine.host().setServiceControlWait(kControlWait);
    registerService(machine, "Courierbay 6", "C:\\Courierbay6\\Courierbay6.exe", true);
    {
      StandinHangs hangs(hung.hangs);
      startServiceByName("Courierbay 6");
    }
    const std::uint32_t pid = queryServiceStatusByName(L"Courierbay 6").processId;
    QVERIFY(pid != 0);
    if (!*hung.hangs) QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
    MainWindow window;
    ModalAnswerer answerer;
    window.show();
    window.showPage(pageOf(Service::Courierbay));
    pollOnce(window);
    GlyphLabel* status = statusLabel(window, "Courierbay");
    GlyphLabel* home = child<GlyphLabel>(window, "lblCourierbayOverview");
    QPushButton* stop = namedButton(window, "btnStopCourierbay");
    const bool startHangs = QLatin1String(hung.hangs) == QLatin1String("starting");
    if (!startHangs) {
      QCOMPARE(status->caption(), QString("Service is installed and running."));
      QCOMPARE(home->caption(), QString("Courierbay"));
    }
    if (hung.pending && !startHangs) QTest::mouseClick(stop, Qt::LeftButton);
    for (int poll = 0; hung.pending && poll < 2; ++poll) {  // it stays so: it hangs
      pollOnce(window);
      QCOMPARE(status->caption(), QString(hung.pending));
      QCOMPARE(home->caption(), QString(hung.home));
      QCOMPARE(status->glyph(), int(glyphStopped));
      QVERIFY(stop->isEnabled());
      QVERIFY(!namedButton(window, "btnStartCourierbay")->isEnabled());
      QVERIFY(isProcessRunning("courierbay6.exe"));
    }
    const auto began = std::chrono::steady_clock::now();
    QTest::mouseClick(stop, Qt::LeftButton);
    // Only the frozen service makes the manager wait: the others are refused at once.
    QCOMPARE(std::chrono::steady_clock::now() - began >= kControlWait, !*hung.hangs);
    QVERIFY(waitUntil([] { return !isProcessRunning("courierbay6.exe"); }));
    pollOnce(window);
    QCOMPARE(status->caption(), QString("Service is installed but NOT running."));
    QCOMPARE(home->caption(), QString("Courierbay"));
    QVERIFY(answerer.seen.isEmpty());
  }
}

void DashboardActions::startAllAndStopAllCoverTheSixShownRows() {
  TestMachine machine;
  for (Service s : kServices)
    registerService(machine, serviceRow(s).serviceName, serviceRow(s).executable, true);
  MainWindow window;
  ModalAnswerer answerer;
  QTest::mouseClick(namedButton(window, "btnStartAllServices"), Qt::LeftButton);
  for (Service row : kServices) {
    const bool shown = serviceRow(row).shown;
    QCOMPARE(isProcessRunning(serviceRow(row).processImage), shown);
  }
  QTest::mouseClick(namedButton(window, "btnStartAllServices"),
                    Qt::LeftButton);  // all running: quiet
  QTest::mouseClick(namedButton(window, "btnStopAllServices"), Qt::LeftButton);
  QVERIFY(waitUntil([&] { return machine.host().processSnapshot().empty(); }));
  QVERIFY(answerer.seen.isEmpty());
}

QTEST_MAIN(DashboardActions)
#include "test_dashboard_actions.moc"
