// Database figures against a throwaway server of the benchmark's own (the tests' fixture script):
// the queue window's refresh of 10,000 messages (connect, load into the grid, disconnect), and
// one refresh of the sessions viewer. Figures only; nothing here passes or fails on time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

#include "courierbay/FormCourierbayQueue.h"
#include "diagnostics/FormServerSessions.h"
#include "support/TestDatabase.h"

namespace {

constexpr int kQueueLength = 10000;

// Joins the test server for the benchmark's life, starting it when it does not run.
class BenchServer {
 public:
  BenchServer() { Fixture({"setup", TestDatabaseFolder(), RL_CONNECTION_TOOL}); }
  ~BenchServer() { Fixture({"cleanup", TestDatabaseFolder()}); }

 private:
  static void Fixture(const QStringList& arguments) {
    if (QProcess::execute(RL_DB_DIR "/test-fixture.sh", arguments) != 0)
      throw std::runtime_error("the test database server could not be started");
  }
};

// A simulated machine on the server's addresses and the data module, for one benchmark.
struct Setting {
  Setting() {
    db.Reseed();
    db.PinNetwork(machine);
    dmMain = &dataModule;
    dataModule.SetServerIPAddress(db.ServerAddress());
  }
  ~Setting() { dmMain = nullptr; }

  TestMachine machine;
  TestDatabase db;
  TdmMain dataModule;
};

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
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  BenchServer server;
  DatabaseTestLock lock;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
