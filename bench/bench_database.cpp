// Database figures against a throwaway server of the benchmark's own (the tests' fixture script):
// one refresh of the sessions viewer (the queue window has bench_courierbay_queue). Figures only;
// nothing here passes or fails on time.
#include <QTableWidget>

#include "DatabaseBench.h"
#include "diagnostics/FormServerSessions.h"

namespace {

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
