// Database figures against a throwaway server of the benchmark's own (the tests' fixture script):
// one refresh of the sessions viewer with the sessions of the benchmark alone (2), with 30 more
// and with 98 more (100 in all; the queue window has bench_courierbay_queue).
// Figures only; nothing here passes or fails on time.
#include <QSqlDatabase>
#include <QTableWidget>

#include "DatabaseBench.h"
#include "diagnostics/ServerSessionsDialog.h"

namespace {

// Sessions of the server's own database, open for the benchmark's life.
class OtherSessions {
 public:
  explicit OtherSessions(int count) {
    for (int i = 0; i < count; ++i) {
      const QString name = QStringLiteral("BenchSession%1").arg(i);
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
      db.setHostName(testDatabaseFolder() + "/server/socket");
      db.setPort(kDatabasePort);
      db.setUserName(QStringLiteral("postgres"));
      db.setDatabaseName(QString::fromLatin1(kDatabaseName));
      if (!db.open()) throw std::runtime_error("could not open another session");
      m_names << name;
    }
  }
  ~OtherSessions() {
    for (const QString& name : m_names) {
      QSqlDatabase::database(name, false).close();
      QSqlDatabase::removeDatabase(name);
    }
  }

 private:
  QStringList m_names;
};

void BM_SessionsRefresh(benchmark::State& state) {
  Setting setting;
  OtherSessions others(int(state.range(0)));
  ServerSessionsDialog form(setting.dataModule);
  form.show();
  for (auto _ : state) QMetaObject::invokeMethod(&form, "refreshSessions", Qt::DirectConnection);
  state.counters["rows"] = form.findChild<QTableWidget*>("grdSessions")->rowCount();
}
BENCHMARK(BM_SessionsRefresh)
    ->ArgName("more_sessions")
    ->Arg(0)
    ->Arg(30)
    ->Arg(98)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return runDatabaseBenchmarks(argc, argv);
}
