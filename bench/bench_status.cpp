// Cost of one whole status check of the eight catalogue rows on a simulated machine (eight
// service lookups and eight process snapshots), beside the cost of listing processes with ps.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "services/ServiceCatalogue.h"
#include "services/ServiceManagement.h"
#include "support/TestMachine.h"

namespace {
void installAndStartHalf(TestMachine& machine) {
  int index = 0;
  for (const auto& row : kServiceCatalogue) {
    std::wstring exe = QString(row.executable).toStdWString();
    std::string file = QString(row.executable).section('\\', -1).toStdString();
    machine.installStandin(file, exe);
    machine.host().createService(QString(row.serviceName).toStdWString(), exe);
    if (index++ % 2 == 0) StartServiceByName(row.serviceName);
  }
}

void StatusCheckOfEightRows(benchmark::State& state) {
  TestMachine machine;
  installAndStartHalf(machine);
  for (auto _ : state) {
    for (const auto& row : kServiceCatalogue) {
      benchmark::DoNotOptimize(IsServiceInstalled(row.serviceName));
      benchmark::DoNotOptimize(IsProcessRunning(row.processImage));
    }
  }
}
BENCHMARK(StatusCheckOfEightRows)->Unit(benchmark::kMillisecond);

void PsListingForComparison(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(std::system("ps -e >/dev/null"));
}
BENCHMARK(PsListingForComparison)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
