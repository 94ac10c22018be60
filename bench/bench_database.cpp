// Database figures against a throwaway server of the benchmark's own (the tests' fixture script):
// one refresh of the sessions viewer with the sessions of the benchmark alone (2), with 30 more
// and with 98 more (100 in all; the queue window has bench_courierbay_queue). Anchor: psql
// selecting the same sessions from pg_stat_activity, in the same run; its figure includes its
// start and connect, which the viewer made once before. Figures only; nothing here passes or
// fails on time.
#include <QSqlDatabase>
#include <QTableWidget>
#include <QTest>

#include "DatabaseBench.h"
#include "diagnostics/ServerSessionsDialog.h"

namespace {

// The rows GetServerSessions returns, as the function selects them.
const char kSessionsSelect[] =
    "SELECT a.pid::text, a.usename::text, coalesce(host(a.client_addr), ''), "
    "coalesce(a.application_name, ''), configuration.local_text(coalesce(a.state_change, "
    "a.backend_start), configuration.server_time_zone()) FROM pg_stat_activity a "
    "WHERE a.datname = current_database() AND a.backend_type = 'client backend' "
    "ORDER BY a.backend_start, a.pid";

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
  // The window connects once it has been painted, and lists the sessions then.
  auto* grid = form.findChild<QTableWidget*>("grdSessions");
  if (!QTest::qWaitFor([grid] { return grid->rowCount() > 0; }, 10000)) {
    state.SkipWithError("the sessions were not listed");
    return;
  }
  BesideAnchor run(state);
  for (auto _ : state) {
    run.figure([&] { QMetaObject::invokeMethod(&form, "refreshSessions", Qt::DirectConnection); });
    run.anchor([] { psqlFetch(kSessionsSelect); });
  }
  run.report();
  state.counters["rows"] = grid->rowCount();
}
BENCHMARK(BM_SessionsRefresh)
    ->ArgName("more_sessions")
    ->Arg(0)
    ->Arg(30)
    ->Arg(98)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  return runDatabaseBenchmarks(argc, argv);
}
