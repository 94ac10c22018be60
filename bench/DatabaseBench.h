#pragma once
// Shared by the database benchmarks: a throwaway server of their own (the tests' fixture script),
// a simulated machine on its addresses with the data module, and the program's entry.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <stdexcept>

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
