// Database figures against a throwaway server of the benchmark's own (the tests' fixture script):
// the queue window's refresh of 10,000 messages (connect, load into the grid, disconnect), and
// one refresh of the sessions viewer. Figures only; nothing here passes or fails on time.
#include <QPushButton>
#include <QTableWidget>

#include "DatabaseBench.h"
#include "courierbay/FormCourierbayQueue.h"
#include "diagnostics/FormServerSessions.h"

namespace {

constexpr int kQueueLength = 10000;

// Every tenth message goes to a dozen addresses, so its row is measured and made taller.
void FillQueue(TestDatabase& db) {
  db.Exec("DELETE FROM courierbay.autoforwardqueue");
  db.Exec(
      "INSERT INTO courierbay.messages (messageid, kind, subject) "
      "SELECT 1000 + g, g % 2, 'Message ' || g FROM generate_series(1, $1) g",
      {kQueueLength});
  db.Exec(
      "INSERT INTO courierbay.autoforwardqueue (queueid, messageid, messagetype, addresses) "
      "SELECT 1000 + g, 1000 + g, (ARRAY[0, 1, 4])[g % 3 + 1], "
      "CASE WHEN g % 10 = 0 THEN repeat('someone' || g || '@example.com; ', 12) "
      "ELSE 'someone' || g || '@example.com' END FROM generate_series(1, $1) g",
      {kQueueLength});
}

void BM_QueueRefresh10000(benchmark::State& state) {
  Setting setting;
  FillQueue(setting.db);
  TfrmCourierbayQueue form;
  form.show();
  auto* refresh = form.findChild<QPushButton*>("btnRefreshQueue");
  for (auto _ : state) refresh->click();
  state.counters["rows"] = form.findChild<QTableWidget*>("grdMessageQueue")->rowCount();
}
BENCHMARK(BM_QueueRefresh10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SessionsRefresh(benchmark::State& state) {
  Setting setting;
  TfrmServerSessions form;
  form.show();
  for (auto _ : state) QMetaObject::invokeMethod(&form, "RefreshTimerTimer", Qt::DirectConnection);
  state.counters["rows"] = form.findChild<QTableWidget*>("grdSessions")->rowCount();
}
BENCHMARK(BM_SessionsRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return RunDatabaseBenchmarks(argc, argv);
}
