// The Courierbay queue window loading 10,000 and 100,000 messages from a throwaway server of the
// benchmark's own, beside psql fetching the same rows in the same run (the anchor). Figures:
//   first_rows_ms    window shown until the first rows arrive (connect, and the server gathering
//                    the whole queue before it sends the first row)
//   first_screen_ms  first rows arrived until the grid has painted them
//   max_block_ms     the longest the user-interface thread went without turning its event loop
//   total_ms         window shown until the last row is in the grid (the iteration time)
//   psql_ms, ratio   psql fetching the rows; total_ms / psql_ms (goal: at most 1.5)
//   rss_*_mb         resident memory before the first window of the figure (after one window with
//                    a few rows, which brings in what any first window costs once), with the queue
//                    loaded, after the last window closed; kept_ratio = after / before (goal: at
//                    most 1.1); own_* the same for the program's own (anonymous) memory, without
//                    the pages of libraries and fonts
// Before model/view: 0.6 s blocked at 10,000 and 5-7 s at 100,000 (psql 0.26 s and 0.94 s), and
// 300 MB kept after closing the 100,000 queue. Figures only; nothing passes or fails on time.
#include <QElapsedTimer>
#include <QTableView>
#include <QTimer>
#include <memory>

#include "DatabaseBench.h"
#include "LoadFigures.h"
#include "courierbay/CourierbayQueueDialog.h"

namespace {

// The rows GetAutoForwardQueue returns, as the function selects them.
const char kQueueSelect[] =
    "WITH z AS MATERIALIZED (SELECT configuration.server_time_zone() AS zone) "
    "SELECT q.queueid, configuration.local_text(q.queuedate, z.zone), q.messageid, "
    "courierbay.kind_text(m.kind), courierbay.method_text(q.messagetype), q.addresses, m.subject "
    "FROM courierbay.autoforwardqueue q JOIN courierbay.messages m USING (messageid), z "
    "ORDER BY q.queueid";

// Every tenth message goes to a dozen addresses, so its row is measured and made taller.
void fillQueue(TestDatabase& db, int length) {
  db.exec("DELETE FROM courierbay.autoforwardqueue");
  db.exec("DELETE FROM courierbay.messages WHERE messageid > 1000");
  db.exec(
      "INSERT INTO courierbay.messages (messageid, kind, subject) "
      "SELECT 1000 + g, g % 2, 'Message ' || g FROM generate_series(1, $1) g",
      {length});
  db.exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "SELECT 1000 + g, 1000 + g, (ARRAY[0, 1, 4])[g % 3 + 1], "
      "CASE WHEN g % 10 = 0 THEN repeat('someone' || g || '@example.com; ', 12) "
      "ELSE 'someone' || g || '@example.com' END FROM generate_series(1, $1) g",
      {length});
  db.exec("VACUUM ANALYZE courierbay.autoforwardqueue");
}

// Notes the first paint of the grid with rows in it.
class FirstRowsPainted : public QObject {
 public:
  explicit FirstRowsPainted(QTableView* grid) : m_grid(grid) {
    grid->viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted && m_grid->model()->rowCount() > 0)
      painted = true;
    return false;
  }
  bool painted = false;

 private:
  QTableView* m_grid;
};

struct Load {
  double firstRows = 0, firstScreen = 0, maxBlock = 0, total = 0;
  Resident loaded;
};

// Opens the window, lets the queue arrive while a 1 ms timer watches the event loop, closes it.
Load openLoadClose(ProductDatabase& database, int length) {
  Load load;
  auto form = std::make_unique<CourierbayQueueDialog>(database);
  auto* grid = form->findChild<QTableView*>("grdMessageQueue");
  FirstRowsPainted painted(grid);
  QElapsedTimer clock, sinceTurn;
  QTimer watch;
  watch.setInterval(1);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    load.maxBlock = std::max(load.maxBlock, double(sinceTurn.nsecsElapsed()) / 1e6);
    sinceTurn.restart();
  });
  QObject::connect(grid->model(), &QAbstractItemModel::rowsInserted, [&] {
    if (load.firstRows == 0) load.firstRows = double(clock.nsecsElapsed()) / 1e6;
  });
  clock.start();
  sinceTurn.start();
  watch.start();
  form->show();
  while (grid->model()->rowCount() < length || form->isLoading()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (painted.painted && load.firstScreen == 0)
      load.firstScreen = double(clock.nsecsElapsed()) / 1e6 - load.firstRows;
  }
  load.total = double(clock.nsecsElapsed()) / 1e6;
  watch.stop();
  load.loaded = residentMegabytes();
  form->close();
  form.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return load;
}

void BM_QueueWindowLoad(benchmark::State& state) {
  const int length = int(state.range(0));
  Setting setting;
  // What the program's first window with rows costs once (fonts, style, the code that lays out
  // and draws text) is not the queue's.
  fillQueue(setting.db, 50);
  openLoadClose(setting.dataModule, 50);
  fillQueue(setting.db, length);
  const Resident before = residentMegabytes();
  std::vector<double> firstRows, firstScreen, maxBlock, total, psql, loaded;
  for (auto _ : state) {
    const Load load = openLoadClose(setting.dataModule, length);
    state.SetIterationTime(load.total / 1000);
    firstRows.push_back(load.firstRows);
    firstScreen.push_back(load.firstScreen);
    maxBlock.push_back(load.maxBlock);
    total.push_back(load.total);
    loaded.push_back(load.loaded.all);
    psql.push_back(millisecondsOf([] { psqlFetch(kQueueSelect); }));
  }
  const Resident after = residentMegabytes();
  state.counters["first_rows_ms"] = median(firstRows);
  state.counters["first_screen_ms"] = median(firstScreen);
  state.counters["max_block_ms"] = *std::max_element(maxBlock.begin(), maxBlock.end());
  state.counters["total_ms"] = median(total);
  state.counters["psql_ms"] = median(psql);
  state.counters["ratio"] = median(total) / median(psql);
  state.counters["rss_before_mb"] = before.all;
  state.counters["rss_loaded_mb"] = median(loaded);
  state.counters["rss_after_mb"] = after.all;
  state.counters["kept_ratio"] = after.all / before.all;
  state.counters["own_before_mb"] = before.own;
  state.counters["own_after_mb"] = after.own;
  state.counters["own_kept_ratio"] = after.own / before.own;
}
BENCHMARK(BM_QueueWindowLoad)
    ->ArgName("messages")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return runDatabaseBenchmarks(argc, argv);
}
