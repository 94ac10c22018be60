// The notification area: the worst state and the tip, the menu's actions, notices about services
// that stop on their own, and the option to keep running there when the window is closed.
#include <QtTest/qtestspontaneevent.h>
#include <signal.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

#include "app/ServiceTable.h"
#include "app/TrayIcon.h"
#include "app/TrayStatus.h"
#include "services/ServiceManagementQt.h"
#include "settings/OptionsDialog.h"
#include "support/DashboardFixture.h"
#include "support/HeldPort.h"
#include "support/ModalAnswerer.h"
#include "support/SettingsFiles.h"
#include "support/StandinHangs.h"
#include "system/LocaleTime.h"
#include "widgets/Glyphs.h"

namespace {
const char kServerImage[] = "ringlark5server.exe";
// The fixture's clock starts at this instant, and the tests set later times as offsets from it, so
// the times in the expected notices do not depend on when the test runs.
const QDateTime kNoon(QDate(2026, 12, 14), QTime(12, 0, 0));

void registerShownRows(TestMachine& machine, std::initializer_list<Service> rows) {
  for (Service row : rows)
    registerService(machine, serviceRow(row).serviceName, serviceRow(row).executable, true);
}

// Ends the server's process from outside this program, as a crash would.
void killServer(TestMachine& machine) {
  for (const auto& process : machine.host().processSnapshot())
    if (QString::fromStdWString(process.exeFile).compare(kServerImage, Qt::CaseInsensitive) == 0)
      machine.host()
          .openProcess(platform::kProcessTerminate, false, process.processId)
          ->terminate(0);
  QVERIFY(waitUntil([] { return !isProcessRunning(QString(kServerImage)); }));
}

// A notice line's sentence, without the stand-in's log line that ends it (stamped by the real
// clock); the log part must be there and end with the stand-in's last entry.
QString sentence(const QString& line) {
  return line.section(QStringLiteral(" Its log ends: "), 0, 0);
}

// The server's stand-in has written its start to its log (a kill before would leave none).
bool serverLogged(TestMachine& machine) {
  QFile log(QString::fromStdString(
      machine.host()
          .nativePath(L"C:\\ProgramData\\Norvalex Software\\Ringlark5Server\\Logs\\server.log")
          .string()));
  return log.open(QIODevice::ReadOnly) && log.readAll().contains("Service started.");
}

void setServerRecovery(std::vector<platform::ServiceRecoveryAction> actions) {
  changeServiceFailureActions(L"Ringlark 5 Server", {86400, std::move(actions), true});
}

const QString kCrashed = QStringLiteral(
    ", exit code 1067: The process terminated unexpectedly. Recovery does not restart it.");

QAction* Action(TrayIcon& tray, const char* text) {
  for (QAction* action : tray.menu()->actions())
    if (action->text() == QLatin1String(text)) return action;
  qFatal("no menu item %s", text);
}

// The dashboard with its tray on a machine; the tray's clock is set by the test.
struct TrayFixture {
  explicit TrayFixture(bool trayAvailable = false) : tray(new TrayIcon(window, trayAvailable)) {
    window.setClock([this] { return now; });
  }
  TestMachine machine;
  MainWindow window;
  TrayIcon* tray;  // owned by the window
  QDateTime now = kNoon;
};
}  // namespace

class Tray : public QObject {
  Q_OBJECT
 private slots:
  void worstStateAndTipFollowTheShownRows();
  void menuOffersTheCommonActions();
  void restartEndsAServerWhoseStopHangs();
  void noticeOnlyForAStopThisProgramDidNotAskFor();
  void atMostOneNoticePerServiceAMinute();
  void servicesStoppingInOnePollGiveOneNotice();
  void noticeAndPageSayHowItEndedAndWhatRecoveryDoes();
  void keepRunningIsAnOptionAndNeedsATray();
  void theLineShowsTheLastEndAfterFailedStarts();
};

void Tray::worstStateAndTipFollowTheShownRows() {
  using S = RowState;
  struct Case {
    const char* name;
    std::array<S, 6> shown;  // AutoUpdate, Caller ID, Courierbay, Notification, Server, Monitor
    int glyph;
    const char* tip;
  };
  const Case cases[] = {
      {"all running",
       {S::Running, S::Running, S::Running, S::Running, S::Running, S::Running},
       glyphRunning,
       "Running: AutoUpdate, Caller ID, Courierbay, Notification, Server, Service Monitor"},
      {"one stopped",
       {S::Running, S::Running, S::Running, S::Running, S::Stopped, S::Running},
       glyphStopped,
       "Running: AutoUpdate, Caller ID, Courierbay, Notification, Service Monitor\nStopped: "
       "Server"},
      {"one not installed",
       {S::NotInstalled, S::Stopped, S::Running, S::Running, S::Stopped, S::Running},
       glyphNotInstalled,
       "Running: Courierbay, Notification, Service Monitor\nStopped: Caller ID, Server\n"
       "Not installed: AutoUpdate"},
      {"starting and stopping",
       {S::Running, S::Starting, S::Running, S::Running, S::Stopping, S::Stopped},
       glyphStopped,
       "Running: AutoUpdate, Courierbay, Notification\nStarting: Caller ID\nStopping: Server\n"
       "Stopped: Service Monitor"},
      {"one unknown",
       {S::Running, S::Running, S::Running, S::Unknown, S::Running, S::Running},
       glyphNotInstalled,
       "Running: AutoUpdate, Caller ID, Courierbay, Server, Service Monitor\n"
       "Status unknown: Notification"},
  };
  for (const Case& c : cases) {
    TrayStatus status;
    QCOMPARE(status.worstGlyph(), int(glyphNotInstalled));
    QCOMPARE(status.toolTip(), QString("Checking service status..."));
    for (std::size_t i = 0; i < kStartAllServices.size(); ++i)
      status.update(kStartAllServices[i], c.shown[i]);
    status.update(Service::Skyloft, S::NotInstalled);  // Skyloft is hidden: it counts for nothing
    QVERIFY2(status.worstGlyph() == c.glyph, c.name);
    QCOMPARE(status.toolTip(), QString(c.tip));
    QVERIFY2(status.toolTip().size() < 128, c.name);  // what Windows shows of a tip
  }
}

void Tray::menuOffersTheCommonActions() {
  TrayFixture f;
  registerShownRows(f.machine, {Service::Courierbay, Service::Server});
  QStringList items;
  for (QAction* action : f.tray->menu()->actions())
    if (!action->isSeparator()) items << action->text();
  QCOMPARE(items,
           (QStringList{"Open", "Start All", "Stop All", "Restart Ringlark 5 Server", "Quit"}));
  QSignalSpy notices(f.tray, &TrayIcon::notified);

  Action(*f.tray, "Start All")->trigger();
  QVERIFY(isProcessRunning(QString("courierbay6.exe")) && isProcessRunning(QString(kServerImage)));
  pollOnce(f.window);
  QCOMPARE(f.tray->glyph(), int(glyphNotInstalled));  // the other four are not installed

  const auto serverPid = [&] {
    for (const auto& process : f.machine.host().processSnapshot())
      if (QString::fromStdWString(process.exeFile).compare(kServerImage, Qt::CaseInsensitive) == 0)
        return process.processId;
    return 0u;
  };
  const std::uint32_t before = serverPid();
  // Started again only once stopped: a start while the old process runs would do nothing.
  Action(*f.tray, "Restart Ringlark 5 Server")->trigger();
  QTRY_VERIFY(Action(*f.tray, "Restart Ringlark 5 Server")->isEnabled());
  QVERIFY(serverPid() != 0 && serverPid() != before);

  Action(*f.tray, "Stop All")->trigger();
  QVERIFY(waitUntil([] {
    return !isProcessRunning(QString("courierbay6.exe")) &&
           !isProcessRunning(QString(kServerImage));
  }));
  pollOnce(f.window);
  QCOMPARE(notices.count(), 0);  // this program stopped them
  QVERIFY(f.tray->toolTip().contains("Stopped: Courierbay, Server"));

  f.window.hide();
  Action(*f.tray, "Open")->trigger();
  QVERIFY(f.window.isVisible());
  Action(*f.tray, "Quit")->trigger();
  QVERIFY(!f.window.isVisible());
  QVERIFY(!child<QTimer>(f.window, "ServiceTimer")->isActive());
}

// The server hangs once it said it stops: the tip says it is stopping, and once the wait has
// passed Restart stops it again, which ends it, and starts it anew.
void Tray::restartEndsAServerWhoseStopHangs() {
  TrayFixture f;
  ModalAnswerer answerer;
  registerShownRows(f.machine, {Service::Server});
  {
    StandinHangs hangs("stopping");
    startServiceByName(L"Ringlark 5 Server");
  }
  QVERIFY(f.machine.serviceReportsRunning(L"Ringlark 5 Server"));
  const std::uint32_t before = queryServiceStatusByName(L"Ringlark 5 Server").processId;
  // Long enough for the poll to see the stop pending on a slow (sanitizer) build.
  f.tray->setRestartWait(std::chrono::milliseconds(3000));
  Action(*f.tray, "Restart Ringlark 5 Server")->trigger();
  pollOnce(f.window);
  QVERIFY2(f.tray->toolTip().contains("Stopping: Server"), qPrintable(f.tray->toolTip()));
  QTRY_VERIFY_WITH_TIMEOUT(Action(*f.tray, "Restart Ringlark 5 Server")->isEnabled(), 15000);
  const std::uint32_t after = queryServiceStatusByName(L"Ringlark 5 Server").processId;
  QVERIFY(after != 0 && after != before);
  QVERIFY(f.machine.serviceReportsRunning(L"Ringlark 5 Server"));  // starting until it says so
  pollOnce(f.window);
  QVERIFY2(f.tray->toolTip().contains("Running: Server"), qPrintable(f.tray->toolTip()));
  QVERIFY(answerer.seen.isEmpty());
}

// Stops from outside (the process ended, or the service removed while it ran) are reported
// with the service and the time; the dashboard's Stop is not.
void Tray::noticeOnlyForAStopThisProgramDidNotAskFor() {
  TrayFixture f;
  registerShownRows(f.machine, {Service::Server});
  QSignalSpy notices(f.tray, &TrayIcon::notified);
  pollOnce(f.window);
  startServiceByName(QString("Ringlark 5 Server"));
  pollOnce(f.window);
  killServer(f.machine);
  pollOnce(f.window);
  QCOMPARE(notices.count(), 1);
  QCOMPARE(sentence(notices[0][1].toString()),
           QString("Ringlark 5 Server stopped at %1").arg(formatLongTime(kNoon.time())) + kCrashed);

  f.now = kNoon.addSecs(120);
  f.window.startService(Service::Server);
  QVERIFY(f.machine.serviceReportsRunning(L"Ringlark 5 Server"));
  pollOnce(f.window);
  f.window.stopService(Service::Server);
  QVERIFY(waitUntil([] { return !isProcessRunning(QString(kServerImage)); }));
  pollOnce(f.window);
  QCOMPARE(notices.count(), 1);

  f.now = kNoon.addSecs(240);
  f.window.startService(Service::Server);
  pollOnce(f.window);
  f.machine.host().deleteService(L"Ringlark 5 Server");  // goes once its process has ended
  killServer(f.machine);
  pollOnce(f.window);
  QCOMPARE(notices.count(), 2);
  QCOMPARE(sentence(notices[1][1].toString()),
           QString("Ringlark 5 Server stopped at %1 and is no longer installed.")
               .arg(formatLongTime(kNoon.addSecs(240).time())));
}

void Tray::atMostOneNoticePerServiceAMinute() {
  TrayFixture f;
  registerShownRows(f.machine, {Service::Courierbay, Service::Server});
  QSignalSpy notices(f.tray, &TrayIcon::notified);
  const auto crashServer = [&](int second) {
    f.now = kNoon.addSecs(second);
    startServiceByName(QString("Ringlark 5 Server"));
    pollOnce(f.window);
    killServer(f.machine);
    pollOnce(f.window);
  };
  crashServer(0);
  crashServer(30);
  crashServer(59);
  QCOMPARE(notices.count(), 1);
  // Another service is judged on its own.
  startServiceByName(QString("Courierbay 6"));
  pollOnce(f.window);
  terminateProcessesByName(QString("courierbay6.exe"));
  QVERIFY(waitUntil([] { return !isProcessRunning(QString("courierbay6.exe")); }));
  pollOnce(f.window);
  QCOMPARE(notices.count(), 2);
  QVERIFY(notices[1][1].toString().startsWith("Courierbay stopped at"));
  crashServer(61);
  QCOMPARE(notices.count(), 3);
}

void Tray::servicesStoppingInOnePollGiveOneNotice() {
  TrayFixture f;
  const std::initializer_list<Service> rows = {Service::Courierbay, Service::Notification,
                                               Service::Server};
  registerShownRows(f.machine, rows);
  QSignalSpy notices(f.tray, &TrayIcon::notified);
  for (Service row : rows) startServiceByName(QString(serviceRow(row).serviceName));
  pollOnce(f.window);
  for (Service row : rows) terminateProcessesByName(QString(serviceRow(row).processImage));
  QVERIFY(waitUntil([&] {
    for (Service row : rows)
      if (isProcessRunning(QString(serviceRow(row).processImage))) return false;
    return true;
  }));
  pollOnce(f.window);
  QCOMPARE(notices.count(), 1);
  const QString time = formatLongTime(kNoon.time());
  const QStringList lines = notices[0][1].toString().split(u'\n');
  QCOMPARE(lines.size(), 3);
  QCOMPARE(sentence(lines[0]), "Courierbay stopped at " + time + kCrashed);
  QCOMPARE(sentence(lines[1]), "Notification Service stopped at " + time + kCrashed);
  QCOMPARE(sentence(lines[2]), "Ringlark 5 Server stopped at " + time + kCrashed);
}

// A crash under "restart at once" comes back within two polls and is told as ended, with its
// exit code and log, and restarted; a restart with a delay is told with its time; a stop by
// another program is a clean end that recovery leaves alone.
void Tray::noticeAndPageSayHowItEndedAndWhatRecoveryDoes() {
  TrayFixture f;
  registerShownRows(f.machine, {Service::Server});
  QSignalSpy notices(f.tray, &TrayIcon::notified);
  setServerRecovery({{platform::kScActionRestart, 0}, {platform::kScActionRestart, 60000}});
  startServiceByName(QString("Ringlark 5 Server"));
  QVERIFY(waitUntil([&] { return serverLogged(f.machine); }));
  pollOnce(f.window);
  killServer(f.machine);
  pollOnce(f.window);  // the manager restarts it; it is starting until it says it runs
  QVERIFY(waitUntil([] {
    return queryServiceStatusByName(L"Ringlark 5 Server").currentState == platform::kServiceRunning;
  }));
  pollOnce(f.window);
  QVERIFY(isProcessRunning(QString(kServerImage)));
  QCOMPARE(statusLabel(f.window, "Server")->caption(),
           QString("Service is installed and running."));
  QCOMPARE(notices.count(), 1);
  const QString noon = formatLongTime(kNoon.time());
  QCOMPARE(notices[0][1].toString().section(QStringLiteral(" Its log ends: "), 0, 0),
           "Ringlark 5 Server stopped at " + noon +
               ", exit code 1067: The process terminated unexpectedly. It was restarted.");
  QVERIFY(notices[0][1].toString().endsWith("Service started."));
  f.window.showPage(pageOf(Service::Server));
  auto* line = child<QLabel>(f.window, "lblServerRecovery");
  QCOMPARE(line->text(), "Start: Manual; restart: 0 min, 1 min, 1 min\nStopped " + noon +
                             ", exit code 1067; restarted");

  // The second failure waits a minute for its restart.
  f.now = kNoon.addSecs(90);
  killServer(f.machine);
  pollOnce(f.window);
  QVERIFY(!isProcessRunning(QString(kServerImage)));
  QCOMPARE(notices.count(), 2);
  QCOMPARE(sentence(notices[1][1].toString()),
           "Ringlark 5 Server stopped at " + formatLongTime(kNoon.addSecs(90).time()) +
               ", exit code 1067: The process terminated unexpectedly. Recovery restarts it at " +
               formatLongTime(kNoon.addSecs(150).time()) + ".");

  // Stopped by another program: a clean end, not a failure.
  f.now = kNoon.addSecs(200);
  startServiceByName(QString("Ringlark 5 Server"));
  QVERIFY(f.machine.serviceReportsRunning(L"Ringlark 5 Server"));
  pollOnce(f.window);
  stopServiceByName(QString("Ringlark 5 Server"));
  QVERIFY(waitUntil([] { return !isProcessRunning(QString(kServerImage)); }));
  pollOnce(f.window);
  QCOMPARE(notices.count(), 3);
  QCOMPARE(sentence(notices[2][1].toString()),
           "Ringlark 5 Server stopped at " + formatLongTime(kNoon.addSecs(200).time()) + ".");
}

// After a kill, two starts from the window that end at once (another program holds the server's
// port): the page's line no longer speaks of the kill but of the last end the manager knows.
void Tray::theLineShowsTheLastEndAfterFailedStarts() {
  TrayFixture f;
  ModalAnswerer answerer;  // the start watch's box about the port
  registerShownRows(f.machine, {Service::Server});
  startServiceByName(QString("Ringlark 5 Server"));
  QVERIFY(waitUntil([&] { return serverLogged(f.machine); }));
  f.window.showPage(pageOf(Service::Server));
  pollOnce(f.window);
  killServer(f.machine);
  pollOnce(f.window);
  auto* line = child<QLabel>(f.window, "lblServerRecovery");
  const QString noon = formatLongTime(kNoon.time());
  QVERIFY2(line->text().endsWith("Stopped " + noon + ", exit code 1067; no restart"),
           qPrintable(line->text()));

  HeldPort unused = HeldPort::belowChosenPorts(platform::PortListener::Udp, "127.0.0.9");
  HeldPort notifications(platform::PortListener::Udp, "127.0.0.2");
  writeSettingsFile(f.machine, "Ringlark5Server.ini",
                    "[Server]\r\nServerPort=" + std::to_string(unused.port()) +
                        "\r\nNotificationsPort=" + std::to_string(notifications.port()) + "\r\n");
  for (int start = 1; start <= 2; ++start) {
    f.now = kNoon.addSecs(60 * start);
    f.window.startService(Service::Server);
    QVERIFY(waitUntil([] { return !isProcessRunning(QString(kServerImage)); }));
    pollOnce(f.window);
    QVERIFY2(!line->text().contains(noon), qPrintable(line->text()));
    QVERIFY2(line->text().contains("\nIt last ended, exit code 1067"), qPrintable(line->text()));
    QVERIFY2(line->toolTip().endsWith(
                 "\nIt last ended, exit code 1067: The process terminated unexpectedly."),
             qPrintable(line->toolTip()));
  }
  QString lastEnd;  // the Recovery dialog says the same
  answerer.onDialog = [&](QWidget* dialog) {
    lastEnd = child<QLabel>(*dialog, "lblLastEnd")->text();
    dialog->close();
  };
  namedButton(f.window, "btnServerRecovery")->click();
  QCOMPARE(lastEnd, QString("It last ended, exit code 1067: The process terminated unexpectedly."));
}

// The window's close box keeps the program in the tray only when the option is set and a tray
// is there; otherwise it closes as before.
void Tray::keepRunningIsAnOptionAndNeedsATray() {
  {
    TestMachine machine;
    OptionsDialog options;
    QVERIFY(!child<QCheckBox>(options, "chkKeepRunningInNotificationArea")->isChecked());
    child<QCheckBox>(options, "chkKeepRunningInNotificationArea")->setChecked(true);
    namedButton(options, "btnOk")->click();
    QCOMPARE(QString::fromStdString(readSettingsFile(machine, "ControlCenter.ini")),
             QString("[Options]\r\nKeepRunningInNotificationArea=1\r\n\r\n"));
    OptionsDialog again;
    QVERIFY(child<QCheckBox>(again, "chkKeepRunningInNotificationArea")->isChecked());
  }
  struct Case {
    const char* name;
    bool trayAvailable;
    const char* setting;  // ControlCenter.ini; none: no file
    bool keptRunning;
  };
  const Case cases[] = {
      {"option set, tray there", true, "[Options]\r\nKeepRunningInNotificationArea=1\r\n", true},
      {"option off", true, "[Options]\r\nKeepRunningInNotificationArea=0\r\n", false},
      {"no settings file", true, nullptr, false},
      {"no tray", false, "[Options]\r\nKeepRunningInNotificationArea=1\r\n", false},
  };
  for (const Case& c : cases) {
    TrayFixture f(c.trayAvailable);
    if (c.setting) writeSettingsFile(f.machine, "ControlCenter.ini", c.setting);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QCloseEvent closeBox;  // as the window system sends it
    QSpontaneKeyEvent::setSpontaneous(&closeBox);
    qApp->notify(&f.window, &closeBox);  // as QTest delivers input: the flag kept
    QVERIFY2(closeBox.isAccepted() == !c.keptRunning, c.name);
    QVERIFY2(f.window.isVisible() == !c.keptRunning, c.name);
    QVERIFY2(child<QTimer>(f.window, "ServiceTimer")->isActive() == c.keptRunning, c.name);
    QVERIFY2(QGuiApplication::quitOnLastWindowClosed() == !c.keptRunning, c.name);
    if (c.keptRunning) {
      Action(*f.tray, "Open")->trigger();
      QVERIFY2(f.window.isVisible() && QGuiApplication::quitOnLastWindowClosed(), c.name);
      f.window.close();  // Exit closes for good
      QVERIFY2(!child<QTimer>(f.window, "ServiceTimer")->isActive(), c.name);
    }
  }
}

QTEST_MAIN(Tray)
#include "test_tray.moc"
