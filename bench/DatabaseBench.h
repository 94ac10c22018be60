#pragma once
// Shared by the database benchmarks: a throwaway server of their own (the tests' fixture script),
// a simulated machine on its addresses with the data module, psql (their anchor), and the
// program's entry.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <stdexcept>

#include "Anchor.h"
#include "support/TestDatabase.h"

// Joins the test server for the benchmark's life, starting it when it does not run.
class BenchServer {
 public:
  BenchServer() { Fixture({"setup", testDatabaseFolder(), RL_CONNECTION_TOOL}); }
  ~BenchServer() { Fixture({"cleanup", testDatabaseFolder()}); }

 private:
  static void Fixture(const QStringList& arguments) {
    if (QProcess::execute(RL_DB_DIR "/test-fixture.sh", arguments) != 0)
      throw std::runtime_error("the test database server could not be started");
  }
};

// A simulated machine on the server's addresses and the data module, for one benchmark.
struct Setting {
  Setting() {
    db.reseed();
    db.pinNetwork(machine);
    dataModule.setServerIPAddress(db.serverAddress());
  }

  TestMachine machine;
  TestDatabase db;
  ProductDatabase dataModule;
};

// psql fetching the rows of the statement from the test server into the file, thrown away as
// they come unless a file is named.
inline void psqlFetch(const char* select, const std::string& into = "/dev/null") {
  const QString socket = testDatabaseFolder() + "/server/socket";
  runCommand({"psql", "-X", "-q", "-h", socket.toStdString(), "-p", std::to_string(kDatabasePort),
              "-U", "postgres", "-d", kDatabaseName, "-o", into, "-c", select});
}

// Windows offscreen unless a display is asked for; the server to this program alone.
inline int runDatabaseBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  BenchServer server;
  DatabaseTestLock lock;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
