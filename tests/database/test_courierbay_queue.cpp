// The Courierbay queue window against the server: listing, clearing, removing, declining, a
// failed connect, hostile texts, and server errors reaching the top-level report.
#include <QAction>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <optional>

#include "courierbay/CourierbayQueueDialog.h"
#include "database/DatabaseConnect.h"
#include "database/DatabaseError.h"
#include "support/CaseTrace.h"
#include "support/DatabaseTestMain.h"
#include "support/Heartbeat.h"
#include "support/ModalAnswerer.h"
#include "support/SlowBuild.h"
#include "support/TestDatabase.h"

namespace {

using Answers = std::deque<QMessageBox::StandardButton>;

const QStringList kSeed = {"17", "18", "21", "25", "26", "30"};
constexpr int kColAddresses = 3;
constexpr int kColAutoForwardID = 5;
constexpr int kCellMargins = 8;  // of the grid's cells, left and right together

constexpr int kLongLoadWait = 60000;

// The longest the user-interface thread may be held by closing or loading the window.
constexpr qint64 kLongestHold = 250;

}  // namespace

class CourierbayQueue : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void showsTheQueueWithATallerRowForALongAddressList();
  void aLongQueueArrivesWholeAndInOrder();
  void f5RefreshesAsRefreshDoes();
  void closingWhileTheQueueArrivesEndsTheLoad();
  void closingWhileTheServerHoldsTheQueueBackDoesNotWait();
  void closingALongQueueScrolledToTheEndDoesNotHoldTheWindow();
  void theFirstScreenFitsRowsToTheColumnsLeftBesideTheScrollBar();
  void aQueueLockedAgainstReadingIsGivenUpAtTheLimit();
  void clearQueueWhileTheQueueArrivesAsksAtOnce();
  void clearQueue();
  void removeSelectedSendsTheHiddenIDsTopDown();
  void removeSelectedWithoutASelectionDoesNothing();
  void removeByTypeRemovesThatTypeOnly();
  void removeEmailsFromAQueueOfSMSOnlyAsksRunsAndRefreshes();
  void anEmptyGridRemovesNothingAndAsksNothing();
  void decliningChangesNothingAndDoesNotRefresh();
  void aFailedConnectShowsOneErrorAndKeepsTheRows();
  void hostileTextsCannotChangeTheSQLThatRuns();
  void aLockedQueueIsGivenUpAtTheLimit();
  void aServerErrorEndsInTheTopLevelReportAndTheWindowStays();

 private:
  // The rows arrive from the event loop after the click; a long queue on a busy machine takes a
  // while, so the limit is generous (the wait ends as soon as the load does).
  void btnRefresh() {
    QTest::mouseClick(form->findChild<QPushButton*>("btnRefreshQueue"), Qt::LeftButton);
    QVERIFY(waitFor([&] { return !form->isLoading(); }, kLongLoadWait));
  }

  QTableView* grid() { return form->findChild<QTableView*>("grdMessageQueue"); }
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
  // reaches the application's top-level report. Returns the message boxes that came up; none
  // when the item did not run or its load did not end in time.
  std::optional<QList<SeenBox>> choose(const char* item, Answers answers = {}) {
    ModalAnswerer answerer(std::move(answers));
    bool done = false;
    QTimer::singleShot(0, form.get(), [&] {
      done = true;
      form->findChild<QAction*>(item)->trigger();
    });
    const bool ran = waitFor([&] { return done; });
    QTest::qWait(20);
    const bool loaded = waitFor([&] { return !form->isLoading(); });
    if (!ran || !loaded) return std::nullopt;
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

  std::optional<DatabaseTest> fixture;
  std::unique_ptr<CourierbayQueueDialog> form;
};

void CourierbayQueue::init() {
  fixture.emplace();
  form = std::make_unique<CourierbayQueueDialog>(fixture->database);
  form->show();
  QVERIFY(waitFor([&] { return rowCount() == kSeed.size(); }));
  QCOMPARE(gridIDs(), kSeed);
}

void CourierbayQueue::cleanup() {
  form.reset();
  fixture.reset();
}

void CourierbayQueue::showsTheQueueWithATallerRowForALongAddressList() {
  const QStringList firstRow = {"101",
                                "Phone Message",
                                "Please call back about the invoice",
                                "reception@harbourdental.example.com",
                                "Email",
                                "17"};
  for (int column = 0; column < firstRow.size(); ++column)
    QCOMPARE(text(0, column), firstRow[column]);
  QVERIFY(grid()->isColumnHidden(kColAutoForwardID));
  const int normal = grid()->verticalHeader()->defaultSectionSize();
  for (int row = 0; row < rowCount(); ++row) {
    const bool longList = text(row, kColAddresses).size() > 100;
    QVERIFY2((grid()->rowHeight(row) > normal) == longList, qPrintable(QString::number(row)));
  }
  // The columns fit the grid: no sideways scrolling.
  QVERIFY(grid()->horizontalHeader()->length() <= grid()->viewport()->width());
  QVERIFY(!grid()->horizontalScrollBar()->isVisible());
}

// A long queue arrives in batches while the window stays usable: every row, in the server's
// order, and the connection closes after the last.
void CourierbayQueue::aLongQueueArrivesWholeAndInOrder() {
  fixture->db.exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "SELECT 1000 + g, 101, g % 2, 'someone' || g || '@example.com' "
      "FROM generate_series(1, 20000) g");
  const QStringList expected = fixture->db.queueIDs();
  QTest::mouseClick(form->findChild<QPushButton*>("btnRefreshQueue"), Qt::LeftButton);
  int batchesSeen = 0;
  QObject::connect(grid()->model(), &QAbstractItemModel::rowsInserted, [&] { ++batchesSeen; });
  QVERIFY(waitFor([&] { return !form->isLoading(); }, kLongLoadWait));
  QCOMPARE(gridIDs(), expected);
  QCOMPARE(text(expected.size() - 1, kColAddresses), "someone20000@example.com");
  QVERIFY(batchesSeen > 0);
  QVERIFY(waitFor([&] { return fixture->db.loginSessions() == 0; }));
}

// F5 loads the queue anew, as Refresh does: a message queued since shows.
void CourierbayQueue::f5RefreshesAsRefreshDoes() {
  fixture->db.exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "VALUES (40, 101, 0, 'late@example.com')");
  QCOMPARE(gridIDs(), kSeed);
  grid()->setFocus();
  QTest::keyClick(grid(), Qt::Key_F5);
  QVERIFY(waitFor([&] { return !form->isLoading() && rowCount() == kSeed.size() + 1; }));
  QCOMPARE(gridIDs(), fixture->db.queueIDs());
}

// Closing the window while the queue arrives gives up the rest and closes the connection.
void CourierbayQueue::closingWhileTheQueueArrivesEndsTheLoad() {
  fixture->db.exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "SELECT 1000 + g, 101, 0, 'someone' || g || '@example.com' "
      "FROM generate_series(1, 50000) g");
  {
    CourierbayQueueDialog other(fixture->database);
    other.show();
    QVERIFY(waitFor([&] { return other.isLoading(); }));
  }
  QVERIFY(waitFor([&] { return fixture->db.loginSessions() == 0; }));
  btnRefresh();
  QCOMPARE(gridIDs(), fixture->db.queueIDs());
}

// The window is let go while the server holds the queue back (a lock the test keeps): it does
// not wait for the server, nothing reaches the gone window, and the connection ends once the
// server lets go.
void CourierbayQueue::closingWhileTheServerHoldsTheQueueBackDoesNotWait() {
  fixture->db.exec("BEGIN");
  fixture->db.exec("LOCK TABLE courierbay.autoforwardqueue IN ACCESS EXCLUSIVE MODE");
  {
    CourierbayQueueDialog other(fixture->database);
    other.show();
    QVERIFY(waitFor([&] {
      return fixture->db.value("SELECT count(*) FROM pg_locks WHERE NOT granted").toInt() == 1;
    }));
  }
  QTest::qWait(50);
  fixture->db.exec("ROLLBACK");
  QVERIFY(waitFor([&] { return fixture->db.loginSessions() == 0; }));
  QCOMPARE(gridIDs(), kSeed);
}

// After Ctrl+End through 100,000 rows, closing gives the user-interface thread back at once: the
// rows the grid lets go of are not measured again.
void CourierbayQueue::closingALongQueueScrolledToTheEndDoesNotHoldTheWindow() {
  fixture->db.exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "SELECT 1000 + g, 104, 0, 'someone' || g || '@example.com' "
      "FROM generate_series(1, 100000) g");
  btnRefresh();
  QCOMPARE(rowCount(), 100006);
  grid()->setFocus();
  QTest::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
  QScrollBar* bar = grid()->verticalScrollBar();
  QVERIFY(bar->value() > 0);
  QCOMPARE(bar->value(), bar->maximum());
  Heartbeat beat(10);
  QTest::mouseClick(form->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
  form.reset();
  QTest::qWait(50);
  const qint64 held = beat.longestGap();
  QVERIFY2(held <= kLongestHold + kSlowBuildSlackMs, qPrintable(QString::number(held)));
}

// Thirty rows need the scroll bar, which narrows Addresses after the first rows arrived. Two
// addresses fill a line of the wide column but not of the narrow one: fitted to the wide column,
// the list would show 6 of its 12 lines.
void CourierbayQueue::theFirstScreenFitsRowsToTheColumnsLeftBesideTheScrollBar() {
  const int wide = grid()->columnWidth(kColAddresses) - kCellMargins;
  const int narrow = wide - grid()->verticalScrollBar()->sizeHint().width();
  QString address = "@example.com;";
  while (grid()->fontMetrics().horizontalAdvance(address + ' ' + address) < (wide + narrow) / 2)
    address.prepend(u'o');
  form.reset();
  fixture->db.exec(
      "UPDATE courierbay.autoforwardqueue SET addresses = (SELECT string_agg("
      "$1::text, '; ') FROM generate_series(1, 12) g) WHERE queueid = 25",
      {address.chopped(1)});
  fixture->db.exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "SELECT 1000 + g, 102, 1, '+1 555 01' || g FROM generate_series(10, 33) g");
  form = std::make_unique<CourierbayQueueDialog>(fixture->database);
  form->show();
  QVERIFY(waitFor([&] { return rowCount() == 30 && !form->isLoading(); }));
  // The scroll bar comes with the layout, the refit queued behind the header's narrowing: both
  // waited for (a slow build takes a while). Fitted: the height the row's contents ask for at the
  // widths now shown.
  const QAbstractItemView* view = grid();
  const auto fitted = [&] {
    return grid()->rowHeight(3) ==
           std::max(view->sizeHintForRow(3), grid()->verticalHeader()->sectionSizeHint(3));
  };
  QVERIFY(waitFor([&] { return grid()->verticalScrollBar()->isVisible() && fitted(); }));
  QCOMPARE(text(3, kColAutoForwardID), "25");
  QVERIFY(grid()->rowHeight(3) > 2 * grid()->verticalHeader()->defaultSectionSize());
  const int shown = grid()->rowHeight(3);
  grid()->resizeRowToContents(3);
  QCOMPARE(shown, grid()->rowHeight(3));
}

// Another session holds the queue against every reader: the load is given up at the answer limit
// with the message, the rows shown stay, and the window keeps running.
void CourierbayQueue::aQueueLockedAgainstReadingIsGivenUpAtTheLimit() {
  fixture->db.exec("BEGIN");
  fixture->db.exec("LOCK TABLE courierbay.autoforwardqueue IN ACCESS EXCLUSIVE MODE");
  ModalAnswerer answerer;
  QElapsedTimer clock;
  clock.start();
  QTest::mouseClick(form->findChild<QPushButton*>("btnRefreshQueue"), Qt::LeftButton);
  const bool ended = waitFor([&] { return !form->isLoading() && !answerer.seen.isEmpty(); }, 15000);
  const qint64 waited = clock.elapsed();
  fixture->db.exec("ROLLBACK");
  QVERIFY(ended);
  QCOMPARE(answerer.texts(), QStringList{"The queue was not loaded: the database server did not "
                                         "answer within 5 seconds."});
  QVERIFY2(waited >= 4500 && waited < 6500 + kSlowBuildSlackMs,
           qPrintable(QString::number(waited)));
  QVERIFY(form->isVisible());
  QCOMPARE(gridIDs(), kSeed);
  btnRefresh();
  QCOMPARE(gridIDs(), kSeed);
}

// The queue arrives on a session of its own: the data module's session counts (and would clear)
// meanwhile, and a declined question leaves the load going to its end.
void CourierbayQueue::clearQueueWhileTheQueueArrivesAsksAtOnce() {
  fixture->db.exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "SELECT 1000 + g, 101, 0, 'someone' || g || '@example.com' "
      "FROM generate_series(1, 50000) g");
  QTest::mouseClick(form->findChild<QPushButton*>("btnRefreshQueue"), Qt::LeftButton);
  QVERIFY(form->isLoading());
  {
    ModalAnswerer answerer({QMessageBox::No});
    form->findChild<QAction*>("mniClearQueue")->trigger();
    QCOMPARE(answerer.texts(), QStringList{"Emptying the queue removes all messages waiting to be "
                                           "sent.  Are you sure you want to empty the queue?"});
  }
  QVERIFY(form->isLoading());
  QVERIFY(waitFor([&] { return !form->isLoading(); }, kLongLoadWait));
  QCOMPARE(gridIDs(), fixture->db.queueIDs());
  QCOMPARE(rowCount(), 50006);
}

void CourierbayQueue::clearQueue() {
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
    const CaseTrace trace(c.name);
    fixture->db.reseed();
    btnRefresh();
    if (c.emptyFirst) fixture->db.exec("DELETE FROM courierbay.autoforwardqueue");
    const std::optional<QList<SeenBox>> chosen = choose("mniClearQueue", {c.answer});
    QVERIFY(chosen);
    const QList<SeenBox>& seen = *chosen;
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, c.emptyFirst ? "There are no messages in the queue." : question);
    QCOMPARE(seen[0].icon, c.emptyFirst ? QMessageBox::Information : QMessageBox::Question);
    QCOMPARE(fixture->db.queueIDs(), c.serverAfter);
    QCOMPARE(gridIDs(), c.gridAfter);
  }
}

void CourierbayQueue::removeSelectedSendsTheHiddenIDsTopDown() {
  fixture->db.exec(
      "UPDATE configuration.statementlogging SET enabled = true, minimumexecution = 0");
  select({3, 0});
  const auto seen = choose("mniRemoveSelectedMessage", {QMessageBox::Yes});
  QVERIFY(seen);
  QCOMPARE(texts(*seen),
           QStringList{"Are you sure you want to remove the selected messages from the queue?"});
  QCOMPARE(fixture->db
               .column("SELECT statement FROM configuration.statementlog "
                       "WHERE statement LIKE 'EXECUTE%''17,25''%'")
               .size(),
           1);
  QCOMPARE(fixture->db.queueIDs(), QStringList({"18", "21", "26", "30"}));
  QCOMPARE(gridIDs(), fixture->db.queueIDs());
}

void CourierbayQueue::removeSelectedWithoutASelectionDoesNothing() {
  grid()->clearSelection();
  const auto seen = choose("mniRemoveSelectedMessage");
  QVERIFY(seen);
  QVERIFY(seen->isEmpty());
  QCOMPARE(fixture->db.queueIDs(), kSeed);
}

void CourierbayQueue::removeByTypeRemovesThatTypeOnly() {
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
    const CaseTrace trace(c.item);
    fixture->db.reseed();
    btnRefresh();
    const auto seen = choose(c.item, {QMessageBox::Yes});
    QVERIFY(seen);
    QCOMPARE(texts(*seen), QStringList{c.question});
    QCOMPARE(fixture->db.queueIDs(), c.remaining);
    QCOMPARE(gridIDs(), c.remaining);
  }
}

// A grid of SMS only still asks before removing emails, removes nothing and refreshes.
void CourierbayQueue::removeEmailsFromAQueueOfSMSOnlyAsksRunsAndRefreshes() {
  fixture->db.exec("DELETE FROM courierbay.autoforwardqueue WHERE messagetype <> 1");
  btnRefresh();
  fixture->db.exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "VALUES (40, 105, 1, '+1 555 0199')");
  const auto seen = choose("mniRemoveEmails", {QMessageBox::Yes});
  QVERIFY(seen);
  QCOMPARE(seen->size(), 1);
  QCOMPARE(gridIDs(), QStringList({"18", "26", "40"}));
}

void CourierbayQueue::anEmptyGridRemovesNothingAndAsksNothing() {
  fixture->db.exec("DELETE FROM courierbay.autoforwardqueue");
  btnRefresh();
  fixture->db.reseed();
  for (const char* item : {"mniRemoveEmails", "mniRemoveSMS", "mniRemovePushover"}) {
    const auto seen = choose(item);
    QVERIFY2(seen, item);
    QVERIFY2(seen->isEmpty(), item);
  }
  QCOMPARE(fixture->db.queueIDs(), kSeed);
}

void CourierbayQueue::decliningChangesNothingAndDoesNotRefresh() {
  fixture->db.exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "VALUES (40, 105, 1, '+1 555 0199')");
  select({0});
  for (const char* item : {"mniRemoveSelectedMessage", "mniRemoveEmails", "mniRemoveSMS",
                           "mniRemovePushover", "mniClearQueue"}) {
    const auto seen = choose(item, {QMessageBox::No});
    QVERIFY2(seen, item);
    QVERIFY2(seen->size() == 1, item);
  }
  QCOMPARE(fixture->db.queueIDs(), kSeed + QStringList{"40"});
  QCOMPARE(gridIDs(), kSeed);
}

void CourierbayQueue::aFailedConnectShowsOneErrorAndKeepsTheRows() {
  fixture->database.setServerIPAddress(TestDatabase::unreachableAddress());
  ModalAnswerer answerer;
  btnRefresh();
  QCOMPARE(answerer.texts(), QStringList{QString::fromLatin1(kConnectErrorText)});
  QCOMPARE(gridIDs(), kSeed);
}

// Texts from the server are shown as they are and never reach SQL text; a message list that is
// not a list of IDs is refused by the server, whatever it holds.
void CourierbayQueue::hostileTextsCannotChangeTheSQLThatRuns() {
  const QString hostile = "17'); DELETE FROM courierbay.autoforwardqueue; --";
  fixture->db.exec("INSERT INTO courierbay.messages (messageid, kind, subject) VALUES (200, 0, $1)",
                   {hostile});
  fixture->db.exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "VALUES (50, 200, 0, $1)",
      {"17,18\\'; DROP TABLE courierbay.messages; --"});
  btnRefresh();
  QCOMPARE(rowCount(), 7);
  QCOMPARE(text(6, 2), hostile);
  select({6});
  QVERIFY(choose("mniRemoveSelectedMessage", {QMessageBox::Yes}));
  QCOMPARE(fixture->db.queueIDs(), kSeed);

  for (const QString& entry : {hostile, QString("18 OR true"), QString("")}) {
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             fixture->database.deleteSelectedQueueMessages({"17", entry}));
  }
  QCOMPARE(fixture->db.queueIDs(), kSeed);
  QCOMPARE(fixture->db.value("SELECT count(*) FROM courierbay.messages").toInt(), 7);
}

// Another session holds the queue: Clear Queue waits no longer than the answer limit, says so in
// a sentence, and the window keeps running.
void CourierbayQueue::aLockedQueueIsGivenUpAtTheLimit() {
  fixture->db.exec("BEGIN");
  fixture->db.exec(
      "LOCK TABLE courierbay.autoforwardqueue IN EXCLUSIVE MODE");  // reads go on, changes wait
  Heartbeat beat;
  const std::optional<QList<SeenBox>> chosen = choose("mniClearQueue", {QMessageBox::Yes});
  const qint64 held = beat.longestGap();
  fixture->db.exec("ROLLBACK");
  QVERIFY(chosen);
  const QList<SeenBox>& seen = *chosen;
  QVERIFY2(seen.size() == 2, qPrintable(texts(seen).join(" | ")));
  QCOMPARE(seen[1].text,
           "The queue was not cleared: the database server did not answer within 5 "
           "seconds.");
  QVERIFY(held < 6500 + kSlowBuildSlackMs);
  QVERIFY(form->isVisible());
  QCOMPARE(fixture->db.queueIDs(), kSeed);
  btnRefresh();
  QCOMPARE(gridIDs(), kSeed);
}

void CourierbayQueue::aServerErrorEndsInTheTopLevelReportAndTheWindowStays() {
  fixture->db.exec("REVOKE EXECUTE ON FUNCTION \"ClearMessageQueue\"() FROM ringlark_client");
  const std::optional<QList<SeenBox>> chosen = choose("mniClearQueue", {QMessageBox::Yes});
  fixture->db.exec("GRANT EXECUTE ON FUNCTION \"ClearMessageQueue\"() TO ringlark_client");
  QVERIFY(chosen);
  const QList<SeenBox>& seen = *chosen;
  QCOMPARE(seen.size(), 2);
  QCOMPARE(seen[1].icon, QMessageBox::Critical);
  QVERIFY2(seen[1].text.startsWith("The queue was not cleared: permission denied"),
           qPrintable(seen[1].text));
  QVERIFY(form->isVisible());
  QCOMPARE(fixture->db.queueIDs(), kSeed);
}

RL_DATABASE_TEST_MAIN(CourierbayQueue)
#include "test_courierbay_queue.moc"
