// The server sessions viewer against the server: its own session, refreshing, an unreachable
// server, closing, and a failing refresh.
#include <signal.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "database/DatabaseConnect.h"
#include "diagnostics/ServerSessionsDialog.h"
#include "support/Heartbeat.h"
#include "support/ModalAnswerer.h"
#include "support/SlowBuild.h"
#include "support/TestDatabase.h"

namespace {

constexpr int kRefreshWait = 7000;  // one refresh interval and some

class ServerSessions : public DatabaseTest {
 protected:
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
      if (grid->item(row, 1)->text() == db.loginUser())
        rows << grid->item(row, 0)->text() + " " + grid->item(row, 3)->text();
    }
    return rows;
  }
  QString viewerPid() {
    return db.value("SELECT pid FROM pg_stat_activity WHERE usename = $1", {db.loginUser()})
        .toString();
  }
};

TEST_F(ServerSessions, ListsItsOwnSessionAndCountsTheRows) {
  ModalAnswerer answerer;
  ServerSessionsDialog form;
  form.show();
  EXPECT_EQ(ownRows(form), QStringList{viewerPid() + " test_server_sessions"});
  EXPECT_EQ(count(form), QString("Session Count: %1").arg(gridOf(form)->rowCount()));
  EXPECT_FALSE(emptyText(form)->isVisible());
  EXPECT_TRUE(answerer.seen.isEmpty());
}

TEST_F(ServerSessions, TheTimerRefreshesTheList) {
  ModalAnswerer answerer;
  ServerSessionsDialog form;
  form.show();
  const int before = gridOf(form)->rowCount();
  ProductDatabase other;
  other.setServerIPAddress(db.serverAddress());
  ASSERT_NO_THROW(other.connectToDatabase());
  EXPECT_TRUE(waitFor([&] { return gridOf(form)->rowCount() == before + 1; }, kRefreshWait));
  EXPECT_EQ(count(form), QString("Session Count: %1").arg(before + 1));
  EXPECT_EQ(ownRows(form).size(), 2);
}

// The window's only button is Help: Enter in the list must not press it.
TEST_F(ServerSessions, EnterInTheListDoesNotOpenHelp) {
  ModalAnswerer answerer;
  ServerSessionsDialog form;
  form.show();
  QSignalSpy help(form.findChild<QPushButton*>("btnHelp"), &QPushButton::clicked);
  QTest::keyClick(gridOf(form), Qt::Key_Return);
  QTest::keyClick(&form, Qt::Key_Enter);
  EXPECT_EQ(help.count(), 0);
}

// The main window's address (an override) is used, not the address detected on the computer.
TEST_F(ServerSessions, ConnectsToTheChosenAddressRatherThanTheDetectedOne) {
  machine.host().setNetwork({{L"Ethernet", false, false, {{"127.0.0.254", true, true}}}}, {});
  ModalAnswerer answerer;
  ServerSessionsDialog form;
  form.show();
  EXPECT_EQ(ownRows(form), QStringList{viewerPid() + " test_server_sessions"});
  EXPECT_TRUE(answerer.seen.isEmpty());
}

TEST_F(ServerSessions, AnUnreachableServerGivesOneErrorAndAQuietWindow) {
  dataModule.setServerIPAddress("127.0.0.254");
  ModalAnswerer answerer;
  ServerSessionsDialog form;
  form.show();
  EXPECT_EQ(answerer.texts(), QStringList{QString::fromLatin1(kConnectErrorText)});
  EXPECT_EQ(count(form), "Session Count: 0");
  EXPECT_TRUE(emptyText(form)->isVisible());
  EXPECT_FALSE(form.findChild<QTimer*>("RefreshTimer")->isActive());
}

TEST_F(ServerSessions, ClosingStopsTheTimerAndEndsTheSession) {
  ModalAnswerer answerer;
  ServerSessionsDialog form;
  form.show();
  ASSERT_EQ(db.loginSessions(), 1);
  form.close();
  EXPECT_FALSE(form.findChild<QTimer*>("RefreshTimer")->isActive());
  EXPECT_TRUE(waitFor([&] { return db.loginSessions() == 0; }));
}

// A refresh that fails ends in the top-level report; the window stays and tries again.
TEST_F(ServerSessions, AFailingRefreshIsReportedAndTheTimerKeepsRunning) {
  ModalAnswerer answerer;
  ServerSessionsDialog form;
  form.show();
  db.exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = $1",
          {db.loginUser()});
  EXPECT_TRUE(waitFor([&] { return !answerer.seen.isEmpty(); }, kRefreshWait));
  ASSERT_FALSE(answerer.seen.isEmpty());
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
  EXPECT_NE(answerer.seen[0].text, QString::fromLatin1(kConnectErrorText));
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.findChild<QTimer*>("RefreshTimer")->isActive());
}

// A server process that stops answering (stopped, or behind a dead link): the refresh is given
// up at the answer limit with a plain message, the window keeps running and recovers.
TEST_F(ServerSessions, AServerThatStopsAnsweringIsGivenUpAtTheLimit) {
  ModalAnswerer answerer;
  ServerSessionsDialog form;
  form.show();
  const pid_t server = pid_t(viewerPid().toInt());
  ASSERT_GT(server, 0);
  Heartbeat beat;
  ASSERT_EQ(::kill(server, SIGSTOP), 0);
  const bool answered = waitFor([&] { return !answerer.seen.isEmpty(); }, kRefreshWait + 8000);
  ::kill(server, SIGCONT);
  ASSERT_TRUE(answered);
  EXPECT_EQ(answerer.texts(), QStringList{"The database server did not answer within 5 seconds."});
  EXPECT_LT(beat.longestGap(), 6500 + kSlowBuildSlackMs);
  EXPECT_TRUE(form.findChild<QTimer*>("RefreshTimer")->isActive());
  // The next refresh reconnects.
  EXPECT_TRUE(waitFor(
      [&] {
        return ownRows(form).size() == 1 &&
               ownRows(form)[0] != QString::number(server) + " test_server_sessions";
      },
      kRefreshWait + 2000));
}

}  // namespace
