// The Courierbay queue window against the server: listing, clearing, removing, declining, a
// failed connect, hostile texts, and server errors reaching the top-level report.
#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "courierbay/CourierbayQueueDialog.h"
#include "database/DatabaseConnect.h"
#include "database/DatabaseError.h"
#include "support/Heartbeat.h"
#include "support/ModalAnswerer.h"
#include "support/SlowBuild.h"
#include "support/TestDatabase.h"

namespace {

using Answers = std::deque<QMessageBox::StandardButton>;

const QStringList kSeed = {"17", "18", "21", "25", "26", "30"};
constexpr int kColAddresses = 3;
constexpr int kColAutoForwardID = 5;

constexpr int kLongLoadWait = 60000;

class CourierbayQueue : public DatabaseTest {
 protected:
  void SetUp() override {
    form.show();
    ASSERT_TRUE(waitFor([&] { return rowCount() == kSeed.size(); }));
    ASSERT_EQ(gridIDs(), kSeed);
  }

  // The rows arrive from the event loop after the click; a long queue on a busy machine takes a
  // while, so the limit is generous (the wait ends as soon as the load does).
  void btnRefresh() {
    QTest::mouseClick(form.findChild<QPushButton*>("btnRefreshQueue"), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !form.isLoading(); }, kLongLoadWait));
  }

  QTableView* grid() { return form.findChild<QTableView*>("grdMessageQueue"); }
  int rowCount() { return grid()->model()->rowCount(); }
  QString text(int row, int column) {
    return grid()->model()->index(row, column).data().toString();
  }

  QStringList gridIDs() {
    QStringList ids;
    for (int row = 0; row < rowCount(); ++row) ids << text(row, kColAutoForwardID);
    return ids;
  }

  // Chooses a menu item the way a click does: from the event loop, so that an error escaping it
  // reaches the application's top-level report. Returns the message boxes that came up.
  QList<SeenBox> choose(const char* item, Answers answers = {}) {
    ModalAnswerer answerer(std::move(answers));
    bool done = false;
    QTimer::singleShot(0, &form, [&] {
      done = true;
      form.findChild<QAction*>(item)->trigger();
    });
    EXPECT_TRUE(waitFor([&] { return done; }));
    QTest::qWait(20);
    EXPECT_TRUE(waitFor([&] { return !form.isLoading(); }));
    return answerer.seen;
  }

  void select(std::initializer_list<int> rows) {
    bool first = true;
    for (int row : rows) {
      const QRect cell = grid()->visualRect(grid()->model()->index(row, 0));
      QTest::mouseClick(grid()->viewport(), Qt::LeftButton,
                        first ? Qt::NoModifier : Qt::ControlModifier, cell.center());
      first = false;
    }
  }

  QStringList texts(const QList<SeenBox>& boxes) {
    QStringList texts;
    for (const SeenBox& box : boxes) texts << box.text;
    return texts;
  }

  CourierbayQueueDialog form;
};

TEST_F(CourierbayQueue, ShowsTheQueueWithATallerRowForALongAddressList) {
  const QStringList firstRow = {"101",
                                "Phone Message",
                                "Please call back about the invoice",
                                "reception@harbourdental.example.com",
                                "Email",
                                "17"};
  for (int column = 0; column < firstRow.size(); ++column)
    EXPECT_EQ(text(0, column), firstRow[column]);
  EXPECT_TRUE(grid()->isColumnHidden(kColAutoForwardID));
  const int normal = grid()->verticalHeader()->defaultSectionSize();
  for (int row = 0; row < rowCount(); ++row) {
    const bool longList = text(row, kColAddresses).size() > 100;
    EXPECT_EQ(grid()->rowHeight(row) > normal, longList) << row;
  }
  // The columns fit the grid: no sideways scrolling.
  EXPECT_LE(grid()->horizontalHeader()->length(), grid()->viewport()->width());
  EXPECT_FALSE(grid()->horizontalScrollBar()->isVisible());
}

// A long queue arrives in batches while the window stays usable: every row, in the server's
// order, and the connection closes after the last.
TEST_F(CourierbayQueue, ALongQueueArrivesWholeAndInOrder) {
  db.exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "SELECT 1000 + g, 101, g % 2, 'someone' || g || '@example.com' "
      "FROM generate_series(1, 20000) g");
  const QStringList expected = db.queueIDs();
  QTest::mouseClick(form.findChild<QPushButton*>("btnRefreshQueue"), Qt::LeftButton);
  int batchesSeen = 0;
  QObject::connect(grid()->model(), &QAbstractItemModel::rowsInserted, [&] { ++batchesSeen; });
  ASSERT_TRUE(waitFor([&] { return !form.isLoading(); }, kLongLoadWait));
  EXPECT_EQ(gridIDs(), expected);
  EXPECT_EQ(text(expected.size() - 1, kColAddresses), "someone20000@example.com");
  EXPECT_GT(batchesSeen, 0);
  EXPECT_TRUE(waitFor([&] { return db.loginSessions() == 0; }));
}

// Closing the window while the queue arrives gives up the rest and closes the connection.
TEST_F(CourierbayQueue, ClosingWhileTheQueueArrivesEndsTheLoad) {
  db.exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "SELECT 1000 + g, 101, 0, 'someone' || g || '@example.com' "
      "FROM generate_series(1, 50000) g");
  {
    CourierbayQueueDialog other;
    other.show();
    ASSERT_TRUE(waitFor([&] { return other.isLoading(); }));
  }
  EXPECT_TRUE(waitFor([&] { return db.loginSessions() == 0; }));
  btnRefresh();
  EXPECT_EQ(gridIDs(), db.queueIDs());
}

// The window is let go while the server holds the queue back (a lock the test keeps): it does
// not wait for the server, nothing reaches the gone window, and the connection ends once the
// server lets go.
TEST_F(CourierbayQueue, ClosingWhileTheServerHoldsTheQueueBackDoesNotWait) {
  db.exec("BEGIN");
  db.exec("LOCK TABLE courierbay.autoforwardqueue IN ACCESS EXCLUSIVE MODE");
  {
    CourierbayQueueDialog other;
    other.show();
    ASSERT_TRUE(waitFor(
        [&] { return db.value("SELECT count(*) FROM pg_locks WHERE NOT granted").toInt() == 1; }));
  }
  QTest::qWait(50);
  db.exec("ROLLBACK");
  EXPECT_TRUE(waitFor([&] { return db.loginSessions() == 0; }));
  EXPECT_EQ(gridIDs(), kSeed);
}

// The queue arrives on a session of its own: the data module's session counts (and would clear)
// meanwhile, and a declined question leaves the load going to its end.
TEST_F(CourierbayQueue, ClearQueueWhileTheQueueArrivesAsksAtOnce) {
  db.exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "SELECT 1000 + g, 101, 0, 'someone' || g || '@example.com' "
      "FROM generate_series(1, 50000) g");
  QTest::mouseClick(form.findChild<QPushButton*>("btnRefreshQueue"), Qt::LeftButton);
  ASSERT_TRUE(form.isLoading());
  {
    ModalAnswerer answerer({QMessageBox::No});
    form.findChild<QAction*>("mniClearQueue")->trigger();
    EXPECT_EQ(answerer.texts(), QStringList{"Emptying the queue removes all messages waiting to be "
                                            "sent.  Are you sure you want to empty the queue?"});
  }
  EXPECT_TRUE(form.isLoading());
  ASSERT_TRUE(waitFor([&] { return !form.isLoading(); }, kLongLoadWait));
  EXPECT_EQ(gridIDs(), db.queueIDs());
  EXPECT_EQ(rowCount(), 50006);
}

TEST_F(CourierbayQueue, ClearQueue) {
  struct Case {
    const char* name;
    bool emptyFirst;
    QMessageBox::StandardButton answer;
    QStringList serverAfter, gridAfter;
  };
  const QString question =
      "Emptying the queue removes all messages waiting to be sent.  "
      "Are you sure you want to empty the queue?";
  const Case cases[] = {{"empty queue", true, QMessageBox::Yes, {}, kSeed},
                        {"confirmed", false, QMessageBox::Yes, {}, {}},
                        {"declined", false, QMessageBox::No, kSeed, kSeed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db.reseed();
    btnRefresh();
    if (c.emptyFirst) db.exec("DELETE FROM courierbay.autoforwardqueue");
    const QList<SeenBox> seen = choose("mniClearQueue", {c.answer});
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].text, c.emptyFirst ? "There are no messages in the queue." : question);
    EXPECT_EQ(seen[0].icon, c.emptyFirst ? QMessageBox::Information : QMessageBox::Question);
    EXPECT_EQ(db.queueIDs(), c.serverAfter);
    EXPECT_EQ(gridIDs(), c.gridAfter);
  }
}

TEST_F(CourierbayQueue, RemoveSelectedSendsTheHiddenIDsTopDown) {
  db.exec("UPDATE configuration.statementlogging SET enabled = true, minimumexecution = 0");
  select({3, 0});
  EXPECT_EQ(texts(choose("mniRemoveSelectedMessage", {QMessageBox::Yes})),
            QStringList{"Are you sure you want to remove the selected messages from the queue?"});
  EXPECT_EQ(db.column("SELECT statement FROM configuration.statementlog "
                      "WHERE statement LIKE 'EXECUTE%''17,25''%'")
                .size(),
            1);
  EXPECT_EQ(db.queueIDs(), QStringList({"18", "21", "26", "30"}));
  EXPECT_EQ(gridIDs(), db.queueIDs());
}

TEST_F(CourierbayQueue, RemoveSelectedWithoutASelectionDoesNothing) {
  grid()->clearSelection();
  EXPECT_TRUE(choose("mniRemoveSelectedMessage").isEmpty());
  EXPECT_EQ(db.queueIDs(), kSeed);
}

TEST_F(CourierbayQueue, RemoveByTypeRemovesThatTypeOnly) {
  struct Case {
    const char* item;
    const char* question;
    QStringList remaining;
  };
  const Case cases[] = {{"mniRemoveEmails",
                         "Are you sure you want to remove all email messages from the queue?",
                         {"18", "21", "26", "30"}},
                        {"mniRemoveSMS",
                         "Are you sure you want to remove all SMS messages from the queue?",
                         {"17", "21", "25", "30"}},
                        {"mniRemovePushover",
                         "Are you sure you want to remove all Pushover messages from the queue?",
                         {"17", "18", "25", "26"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    db.reseed();
    btnRefresh();
    EXPECT_EQ(texts(choose(c.item, {QMessageBox::Yes})), QStringList{c.question});
    EXPECT_EQ(db.queueIDs(), c.remaining);
    EXPECT_EQ(gridIDs(), c.remaining);
  }
}

// A grid of SMS only still asks before removing emails, removes nothing and refreshes.
TEST_F(CourierbayQueue, RemoveEmailsFromAQueueOfSMSOnlyAsksRunsAndRefreshes) {
  db.exec("DELETE FROM courierbay.autoforwardqueue WHERE messagetype <> 1");
  btnRefresh();
  db.exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "VALUES (40, 105, 1, '+1 555 0199')");
  EXPECT_EQ(choose("mniRemoveEmails", {QMessageBox::Yes}).size(), 1);
  EXPECT_EQ(gridIDs(), QStringList({"18", "26", "40"}));
}

TEST_F(CourierbayQueue, AnEmptyGridRemovesNothingAndAsksNothing) {
  db.exec("DELETE FROM courierbay.autoforwardqueue");
  btnRefresh();
  db.reseed();
  for (const char* item : {"mniRemoveEmails", "mniRemoveSMS", "mniRemovePushover"})
    EXPECT_TRUE(choose(item).isEmpty()) << item;
  EXPECT_EQ(db.queueIDs(), kSeed);
}

TEST_F(CourierbayQueue, DecliningChangesNothingAndDoesNotRefresh) {
  db.exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "VALUES (40, 105, 1, '+1 555 0199')");
  select({0});
  for (const char* item : {"mniRemoveSelectedMessage", "mniRemoveEmails", "mniRemoveSMS",
                           "mniRemovePushover", "mniClearQueue"}) {
    EXPECT_EQ(choose(item, {QMessageBox::No}).size(), 1) << item;
  }
  EXPECT_EQ(db.queueIDs(), kSeed + QStringList{"40"});
  EXPECT_EQ(gridIDs(), kSeed);
}

TEST_F(CourierbayQueue, AFailedConnectShowsOneErrorAndKeepsTheRows) {
  dmMain->setServerIPAddress(TestDatabase::unreachableAddress());
  ModalAnswerer answerer;
  btnRefresh();
  EXPECT_EQ(answerer.texts(), QStringList{QString::fromLatin1(kConnectErrorText)});
  EXPECT_EQ(gridIDs(), kSeed);
}

// Texts from the server are shown as they are and never reach SQL text; a message list that is
// not a list of IDs is refused by the server, whatever it holds.
TEST_F(CourierbayQueue, HostileTextsCannotChangeTheSQLThatRuns) {
  const QString hostile = "17'); DELETE FROM courierbay.autoforwardqueue; --";
  db.exec("INSERT INTO courierbay.messages (messageid, kind, subject) VALUES (200, 0, $1)",
          {hostile});
  db.exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "VALUES (50, 200, 0, $1)",
      {"17,18\\'; DROP TABLE courierbay.messages; --"});
  btnRefresh();
  ASSERT_EQ(rowCount(), 7);
  EXPECT_EQ(text(6, 2), hostile);
  select({6});
  choose("mniRemoveSelectedMessage", {QMessageBox::Yes});
  EXPECT_EQ(db.queueIDs(), kSeed);

  for (const QString& entry : {hostile, QString("18 OR true"), QString("")}) {
    EXPECT_THROW(dmMain->deleteSelectedQueueMessages({"17", entry}), DatabaseError);
  }
  EXPECT_EQ(db.queueIDs(), kSeed);
  EXPECT_EQ(db.value("SELECT count(*) FROM courierbay.messages").toInt(), 7);
}

// Another session holds the queue: Clear Queue waits no longer than the answer limit, says so in
// a sentence, and the window keeps running.
TEST_F(CourierbayQueue, ALockedQueueIsGivenUpAtTheLimit) {
  db.exec("BEGIN");
  db.exec("LOCK TABLE courierbay.autoforwardqueue IN EXCLUSIVE MODE");  // reads go on, changes wait
  Heartbeat beat;
  const QList<SeenBox> seen = choose("mniClearQueue", {QMessageBox::Yes});
  const qint64 held = beat.longestGap();
  db.exec("ROLLBACK");
  ASSERT_EQ(seen.size(), 2) << texts(seen).join(" | ").toStdString();
  EXPECT_EQ(seen[1].text, "The database server did not answer within 5 seconds.");
  EXPECT_LT(held, 6500 + kSlowBuildSlackMs);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(db.queueIDs(), kSeed);
  btnRefresh();
  EXPECT_EQ(gridIDs(), kSeed);
}

TEST_F(CourierbayQueue, AServerErrorEndsInTheTopLevelReportAndTheWindowStays) {
  db.exec("REVOKE EXECUTE ON FUNCTION \"ClearMessageQueue\"() FROM ringlark_client");
  const QList<SeenBox> seen = choose("mniClearQueue", {QMessageBox::Yes});
  db.exec("GRANT EXECUTE ON FUNCTION \"ClearMessageQueue\"() TO ringlark_client");
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[1].icon, QMessageBox::Critical);
  EXPECT_TRUE(seen[1].text.contains("permission denied")) << seen[1].text.toStdString();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(db.queueIDs(), kSeed);
}

}  // namespace
