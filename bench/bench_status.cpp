// Cost of one whole status check of the eight services on a simulated machine (eight
// service lookups and eight process snapshots), on the host as it is and with 1,500 more idle
// processes of the benchmark's own. Anchor: ps -e listing the host's processes, in the same run.
// Before the snapshot looked only at the machine's own processes: 9.7 ms at about 150 host
// processes and 110 ms at about 1,650.
#include <benchmark/benchmark.h>

#include <cctype>
#include <filesystem>

#include "Anchor.h"
#include "IdleProcesses.h"
#include "app/ServiceTable.h"
#include "services/ServiceManagementQt.h"
#include "support/TestMachine.h"

namespace {
void installAndStartHalf(TestMachine& machine) {
  int index = 0;
  for (Service s : kServices) {
    const ServiceRow& row = serviceRow(s);
    std::wstring exe = QString(row.executable).toStdWString();
    std::string file = QString(row.executable).section('\\', -1).toStdString();
    machine.installStandin(file, exe);
    machine.host().createService(QString(row.serviceName).toStdWString(), exe);
    if (index++ % 2 == 0) startServiceByName(row.serviceName);
  }
}

int hostProcesses() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    count += std::isdigit(static_cast<unsigned char>(entry.path().filename().string()[0])) ? 1 : 0;
  return count;
}

void statusCheckOfEightRows(benchmark::State& state) {
  TestMachine machine;
  installAndStartHalf(machine);
  IdleProcesses idle(int(state.range(0)));
  BesideAnchor run(state);
  for (auto _ : state) {
    run.figure([] {
      for (Service s : kServices) {
        const ServiceRow& row = serviceRow(s);
        benchmark::DoNotOptimize(isServiceInstalled(row.serviceName));
        benchmark::DoNotOptimize(isProcessRunning(row.processImage));
      }
    });
    run.anchor([] { runCommand({"ps", "-e"}); });
  }
  run.report();
  state.counters["host_processes"] = hostProcesses();
}
BENCHMARK(statusCheckOfEightRows)
    ->ArgName("extra")
    ->Arg(0)
    ->Arg(1500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
