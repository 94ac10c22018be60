// The server sessions viewer against the server: its own session, refreshing, an unreachable
// server, closing, and a failing refresh.
#include <signal.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <optional>

#include "database/DatabaseConnect.h"
#include "diagnostics/ServerSessionsDialog.h"
#include "support/DatabaseTestMain.h"
#include "support/FirstPaint.h"
#include "support/Heartbeat.h"
#include "support/ModalAnswerer.h"
#include "support/SilentServer.h"
#include "support/SlowBuild.h"
#include "support/TestDatabase.h"

namespace {

constexpr int kRefreshWait = 7000;  // one refresh interval and some

}  // namespace

class ServerSessions : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void listsItsOwnSessionAndCountsTheRows();
  void theTimerRefreshesTheList();
  void f5RefreshesTheListAtOnce();
  void enterInTheListDoesNotOpenHelp();
  void connectsToTheChosenAddressRatherThanTheDetectedOne();
  void anUnreachableServerGivesOneErrorAndAQuietWindow();
  void closingStopsTheTimerAndEndsTheSession();
  void aFailingRefreshIsReportedAndTheTimerKeepsRunning();
  void aServerThatStopsAnsweringIsGivenUpAtTheLimit();
  void theWindowShowsBeforeItsConnect();

 private:
  // The window shows, then connects from the event loop: it has once its timer runs or a box
  // came up.
  static void open(ServerSessionsDialog& form, const ModalAnswerer& answerer) {
    form.show();
    QVERIFY(waitFor([&] {
      return form.findChild<QTimer*>("RefreshTimer")->isActive() || !answerer.seen.isEmpty();
    }));
  }
  static QString count(ServerSessionsDialog& form) {
    return form.findChild<QLabel*>("lblSessionCount")->text();
  }
  static QTableWidget* gridOf(ServerSessionsDialog& form) {
    return form.findChild<QTableWidget*>("grdSessions");
  }
  static QLabel* emptyText(ServerSessionsDialog& form) {
    for (QLabel* label : gridOf(form)->viewport()->findChildren<QLabel*>())
      if (label->text() == "There are no sessions.") return label;
    return nullptr;
  }
  // The rows of the grid whose User column is the login role.
  QStringList ownRows(ServerSessionsDialog& form) {
    QStringList rows;
    QTableWidget* grid = gridOf(form);
    for (int row = 0; row < grid->rowCount(); ++row) {
      if (grid->item(row, 1)->text() == fixture->db.loginUser())
        rows << grid->item(row, 0)->text() + " " + grid->item(row, 3)->text();
    }
    return rows;
  }
  QString viewerPid() {
    return fixture->db
        .value("SELECT pid FROM pg_stat_activity WHERE usename = $1", {fixture->db.loginUser()})
        .toString();
  }

  std::optional<DatabaseTest> fixture;
};

void ServerSessions::init() {
  fixture.emplace();
}

void ServerSessions::cleanup() {
  fixture.reset();
}

void ServerSessions::listsItsOwnSessionAndCountsTheRows() {
  ModalAnswerer answerer;
  ServerSessionsDialog form(fixture->database);
  open(form, answerer);
  QCOMPARE(ownRows(form), QStringList{viewerPid() + " test_server_sessions"});
  QCOMPARE(count(form), QString("Session Count: %1").arg(gridOf(form)->rowCount()));
  QVERIFY(!emptyText(form)->isVisible());
  QVERIFY(answerer.seen.isEmpty());
}

void ServerSessions::theTimerRefreshesTheList() {
  ModalAnswerer answerer;
  ServerSessionsDialog form(fixture->database);
  open(form, answerer);
  const int before = gridOf(form)->rowCount();
  ProductDatabase other;
  other.setServerIPAddress(fixture->db.serverAddress());
  QVERIFY_THROWS_NO_EXCEPTION(other.connectToDatabase());
  QVERIFY(waitFor([&] { return gridOf(form)->rowCount() == before + 1; }, kRefreshWait));
  QCOMPARE(count(form), QString("Session Count: %1").arg(before + 1));
  QCOMPARE(ownRows(form).size(), 2);
}

// F5 lists the sessions at once, well before the timer's next tick.
void ServerSessions::f5RefreshesTheListAtOnce() {
  ModalAnswerer answerer;
  ServerSessionsDialog form(fixture->database);
  open(form, answerer);
  const int before = gridOf(form)->rowCount();
  ProductDatabase other;
  other.setServerIPAddress(fixture->db.serverAddress());
  QVERIFY_THROWS_NO_EXCEPTION(other.connectToDatabase());
  QTest::keyClick(gridOf(form), Qt::Key_F5);
  QCOMPARE(gridOf(form)->rowCount(), before + 1);
  QCOMPARE(count(form), QString("Session Count: %1").arg(before + 1));
  QVERIFY(answerer.seen.isEmpty());
}

// The window's only button is Help: Enter in the list must not press it.
void ServerSessions::enterInTheListDoesNotOpenHelp() {
  ModalAnswerer answerer;
  ServerSessionsDialog form(fixture->database);
  open(form, answerer);
  QSignalSpy help(form.findChild<QPushButton*>("btnHelp"), &QPushButton::clicked);
  QTest::keyClick(gridOf(form), Qt::Key_Return);
  QTest::keyClick(&form, Qt::Key_Enter);
  QCOMPARE(help.count(), 0);
}

// The main window's address (an override) is used, not the address detected on the computer.
void ServerSessions::connectsToTheChosenAddressRatherThanTheDetectedOne() {
  fixture->machine.host().setNetwork({{L"Ethernet", false, false, {{"127.0.0.254", true, true}}}},
                                     {});
  ModalAnswerer answerer;
  ServerSessionsDialog form(fixture->database);
  open(form, answerer);
  QCOMPARE(ownRows(form), QStringList{viewerPid() + " test_server_sessions"});
  QVERIFY(answerer.seen.isEmpty());
}

void ServerSessions::anUnreachableServerGivesOneErrorAndAQuietWindow() {
  fixture->database.setServerIPAddress("127.0.0.254");
  ModalAnswerer answerer;
  ServerSessionsDialog form(fixture->database);
  open(form, answerer);
  QCOMPARE(answerer.texts(), QStringList{QString::fromLatin1(kConnectErrorText)});
  QCOMPARE(count(form), "Session Count: 0");
  QVERIFY(emptyText(form)->isVisible());
  QVERIFY(!form.findChild<QTimer*>("RefreshTimer")->isActive());
}

void ServerSessions::closingStopsTheTimerAndEndsTheSession() {
  ModalAnswerer answerer;
  ServerSessionsDialog form(fixture->database);
  open(form, answerer);
  QCOMPARE(fixture->db.loginSessions(), 1);
  form.close();
  QVERIFY(!form.findChild<QTimer*>("RefreshTimer")->isActive());
  QVERIFY(waitFor([&] { return fixture->db.loginSessions() == 0; }));
}

// A refresh that fails ends in the top-level report; the window stays and tries again.
void ServerSessions::aFailingRefreshIsReportedAndTheTimerKeepsRunning() {
  ModalAnswerer answerer;
  ServerSessionsDialog form(fixture->database);
  open(form, answerer);
  fixture->db.exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = $1",
                   {fixture->db.loginUser()});
  QVERIFY(waitFor([&] { return !answerer.seen.isEmpty(); }, kRefreshWait));
  QVERIFY(!answerer.seen.isEmpty());
  const SeenBox& box = answerer.seen[0];
  QCOMPARE(box.icon, QMessageBox::Critical);
  // What was not done, in words; the client library's own text and the window in the report.
  QCOMPARE(box.text, "The sessions were not listed: the database server closed the connection.");
  QVERIFY2(box.detailedText.contains("Database client: ") &&
               box.detailedText.contains("terminating connection due to administrator command"),
           qPrintable(box.detailedText));
  QVERIFY2(box.detailedText.contains("Receiver: ServerSessionsDialog"),
           qPrintable(box.detailedText));
  QVERIFY(form.isVisible());
  QVERIFY(form.findChild<QTimer*>("RefreshTimer")->isActive());
}

// A server process that stops answering (stopped, or behind a dead link): the refresh is given
// up at the answer limit with a plain message, the window keeps running and recovers.
void ServerSessions::aServerThatStopsAnsweringIsGivenUpAtTheLimit() {
  ModalAnswerer answerer;
  ServerSessionsDialog form(fixture->database);
  open(form, answerer);
  const pid_t server = pid_t(viewerPid().toInt());
  QVERIFY(server > 0);
  Heartbeat beat;
  QCOMPARE(::kill(server, SIGSTOP), 0);
  const bool answered = waitFor([&] { return !answerer.seen.isEmpty(); }, kRefreshWait + 8000);
  ::kill(server, SIGCONT);
  QVERIFY(answered);
  QCOMPARE(answerer.texts(), QStringList{"The sessions were not listed: the database server did "
                                         "not answer within 5 seconds."});
  QVERIFY(beat.longestGap() < 6500 + kSlowBuildSlackMs);
  QVERIFY(form.findChild<QTimer*>("RefreshTimer")->isActive());
  // The next refresh reconnects.
  QVERIFY(waitFor(
      [&] {
        return ownRows(form).size() == 1 &&
               ownRows(form)[0] != QString::number(server) + " test_server_sessions";
      },
      kRefreshWait + 2000));
}

// A server that takes the connection and never answers: the window is on screen at once, the
// connect comes after, from the event loop, and gives up at its limit.
void ServerSessions::theWindowShowsBeforeItsConnect() {
  SilentServer silent;
  QVERIFY2(!silent.address().isEmpty(), "no loopback address was free for the server");
  fixture->database.setServerIPAddress(silent.address());
  ModalAnswerer answerer;
  QElapsedTimer clock;
  clock.start();
  ServerSessionsDialog form(fixture->database);
  FirstPaint painted(form, [&] { return silent.connections(); });
  form.show();
  QVERIFY(form.isVisible());
  QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(silent.connections(), 0);
  QVERIFY(waitFor([&] { return !answerer.seen.isEmpty(); }, 10000));
  QCOMPARE(silent.connections(), 1);
  QCOMPARE(painted.connectionsThen, 0);  // painted before the connect began
  QCOMPARE(answerer.texts(), QStringList{QString::fromLatin1(kConnectErrorText)});
  QVERIFY(form.isVisible());
  QVERIFY(!form.findChild<QTimer*>("RefreshTimer")->isActive());
}

RL_DATABASE_TEST_MAIN(ServerSessions)
#include "test_server_sessions.moc"
