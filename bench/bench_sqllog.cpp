// The SQL performance log viewer with a full log of 256 statements against a throwaway server of
// the benchmark's own: the load (connect, read, fill the grid, disconnect) followed by the print
// preview of the report (every page laid out and drawn). The figure includes up to 10 ms of the
// test answerer that closes the preview. Figures only; nothing here passes or fails on time.
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTableWidget>

#include "DatabaseBench.h"
#include "diagnostics/SQLPerformanceLogDialog.h"
#include "support/ModalAnswerer.h"

namespace {

constexpr int kLogLength = 256;  // what the server keeps at most

// Every eighth statement comes from a program with a long name, whose printed line is taller.
void fillLog(TestDatabase& db) {
  db.exec(
      "INSERT INTO configuration.statementlog (executedon, username, process, executiontime, "
      "rowsaffected, statement) SELECT now() - g * interval '1 minute', 'user' || g % 7, "
      "CASE WHEN g % 8 = 0 THEN repeat('LongProgramName' || g || ' ', 6) ELSE 'Program' || g END, "
      "g * 1.25, g, 'SELECT 1' FROM generate_series(1, $1) g",
      {kLogLength});
}

void BM_LoadAndPreview256(benchmark::State& state) {
  Setting setting;
  fillLog(setting.db);
  SQLPerformanceLogDialog form(setting.db.serverAddress());
  form.show();
  auto* print = form.findChild<QPushButton*>("btnPrint");
  int pages = 0;
  ModalAnswerer closer;
  closer.onDialog = [&](QWidget* preview) {
    pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
    preview->close();
  };
  for (auto _ : state) {
    QMetaObject::invokeMethod(&form, "loadAfterShow", Qt::DirectConnection);
    print->click();
  }
  state.counters["rows"] = form.findChild<QTableWidget*>("grdLog")->rowCount();
  state.counters["pages"] = pages;
}
BENCHMARK(BM_LoadAndPreview256)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return runDatabaseBenchmarks(argc, argv);
}
