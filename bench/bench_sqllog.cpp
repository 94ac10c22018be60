// The SQL performance log viewer against a throwaway server of the benchmark's own:
// - a full log of 256 statements: the load (connect, read, fill the grid, disconnect) followed
//   by the print preview of the report (every page laid out and drawn); the figure includes up to
//   10 ms of the test answerer that closes the preview. Anchor (BesideAnchor): psql fetching the
//   same rows into a file, and a plain print preview dialog of that text, closed the same way;
// - 200,000 statements, beside psql fetching the same rows in the same run (the anchor):
//   max_block_ms  the longest the user-interface thread went without turning its event loop
//   total_ms      window shown until the last row is in the grid (the iteration time), including
//                 the window's one-second start delay
//   psql_ms       psql fetching the rows; load_ratio = (total_ms - 1000) / psql_ms
//   rss_*_mb      resident memory before the window (after one small window), with the log
//                 loaded, after the window closed; kept_ratio = after / before
// Before the load moved to a thread: 3.3 s frozen while loading 200,000 rows (psql 0.63 s),
// 339 MB after the load and 645 MB kept after closing. Figures only; nothing passes or fails on
// time.
#include <QElapsedTimer>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "DatabaseBench.h"
#include "LoadFigures.h"
#include "diagnostics/SQLPerformanceLogDialog.h"
#include "support/ModalAnswerer.h"

namespace {

constexpr int kLogLength = 256;  // what the server keeps at most
constexpr int kStartDelayMs = 1000;

// The rows the log's view returns, as its function selects them (psql has no signature to give).
const char kLogSelect[] =
    "SELECT l.executedon, l.username, l.process, l.executiontime, l.rowsaffected, l.statement "
    "FROM configuration.statementlog l ORDER BY l.entryid";

// Every eighth statement comes from a program with a long name, whose printed line is taller.
void fillLog(TestDatabase& db, int length) {
  db.exec("DELETE FROM configuration.statementlog");
  db.exec(
      "INSERT INTO configuration.statementlog (executedon, username, process, executiontime, "
      "rowsaffected, statement) SELECT now() - g * interval '1 minute', 'user' || g % 7, "
      "CASE WHEN g % 8 = 0 THEN repeat('LongProgramName' || g || ' ', 6) ELSE 'Program' || g END, "
      "g * 1.25, g, 'SELECT 1' FROM generate_series(1, $1) g",
      {length});
}

void waitForLoad(SQLPerformanceLogDialog& form) {
  auto* start = form.findChild<QTimer*>("tmrStart");
  while (start->isActive() || form.isLoading()) QCoreApplication::processEvents();
}

// A plain print preview dialog of the file's text, every page laid out and drawn.
void previewPlainText(const QString& file) {
  QFile text(file);
  if (!text.open(QIODevice::ReadOnly)) throw std::runtime_error("psql wrote no rows");
  QTextDocument document;
  document.setPlainText(QString::fromUtf8(text.readAll()));
  QPrintPreviewDialog preview;
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [&](QPrinter* printer) { document.print(printer); });
  preview.exec();
}

void BM_LoadAndPreview256(benchmark::State& state) {
  Setting setting;
  fillLog(setting.db, kLogLength);
  SQLPerformanceLogDialog form(setting.db.serverAddress());
  form.show();
  waitForLoad(form);
  auto* print = form.findChild<QPushButton*>("btnPrint");
  int pages = 0, plainPages = 0, shownPages = 0;
  ModalAnswerer closer;
  closer.onDialog = [&](QWidget* preview) {
    shownPages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
    preview->close();
  };
  QTemporaryDir folder;
  const std::string rows = (folder.path() + "/rows.txt").toStdString();
  BesideAnchor run(state);
  for (auto _ : state) {
    run.figure([&] {
      QMetaObject::invokeMethod(&form, "loadAfterShow", Qt::DirectConnection);
      waitForLoad(form);
      print->click();
      pages = shownPages;
    });
    run.anchor([&] {
      psqlFetch(kLogSelect, rows);
      previewPlainText(QString::fromStdString(rows));
      plainPages = shownPages;
    });
  }
  run.report();
  state.counters["rows"] = form.findChild<QTableWidget*>("grdLog")->rowCount();
  state.counters["pages"] = pages;
  state.counters["plain_pages"] = plainPages;
}
BENCHMARK(BM_LoadAndPreview256)->Unit(benchmark::kMillisecond)->UseManualTime();

struct Load {
  double maxBlock = 0, total = 0;
  int rows = 0;
  Resident loaded;
};

// Opens the window, lets the log arrive while a 1 ms timer watches the event loop, closes it.
Load openLoadClose(const QString& server) {
  Load load;
  auto form = std::make_unique<SQLPerformanceLogDialog>(server);
  QElapsedTimer clock, sinceTurn;
  QTimer watch;
  watch.setInterval(1);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    load.maxBlock = std::max(load.maxBlock, double(sinceTurn.nsecsElapsed()) / 1e6);
    sinceTurn.restart();
  });
  clock.start();
  sinceTurn.start();
  watch.start();
  form->show();
  waitForLoad(*form);
  load.total = double(clock.nsecsElapsed()) / 1e6;
  watch.stop();
  load.rows = form->findChild<QTableWidget*>("grdLog")->rowCount();
  load.loaded = residentMegabytes();
  form->close();
  form.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return load;
}

void BM_LogWindowLoad(benchmark::State& state) {
  const int length = int(state.range(0));
  Setting setting;
  fillLog(setting.db, 50);
  openLoadClose(setting.db.serverAddress());  // what any first window costs, once
  fillLog(setting.db, length);
  const Resident before = residentMegabytes();
  std::vector<double> maxBlock, total, psql, loaded;
  int rows = 0;
  for (auto _ : state) {
    const Load load = openLoadClose(setting.db.serverAddress());
    state.SetIterationTime(load.total / 1000);
    maxBlock.push_back(load.maxBlock);
    total.push_back(load.total);
    loaded.push_back(load.loaded.all);
    rows = load.rows;
    psql.push_back(millisecondsOf([] { psqlFetch(kLogSelect); }));
  }
  const Resident after = residentMegabytes();
  state.counters["rows"] = rows;
  state.counters["max_block_ms"] = *std::max_element(maxBlock.begin(), maxBlock.end());
  state.counters["total_ms"] = median(total);
  state.counters["psql_ms"] = median(psql);
  state.counters["load_ratio"] = (median(total) - kStartDelayMs) / median(psql);
  state.counters["rss_before_mb"] = before.all;
  state.counters["rss_loaded_mb"] = median(loaded);
  state.counters["rss_after_mb"] = after.all;
  state.counters["kept_ratio"] = after.all / before.all;
}
BENCHMARK(BM_LogWindowLoad)
    ->ArgName("statements")
    ->Arg(200000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return runDatabaseBenchmarks(argc, argv);
}
