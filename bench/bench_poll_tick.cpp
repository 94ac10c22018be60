// One status tick of the main window (its Server page shown) on a simulated machine whose eight
// program files are the stand-ins as built, or each grown to 50 MB: per tick, the service
// manager's opens, the program-file version reads and their bytes (counted at the machine), all
// bytes the process read (rchar of /proc/self/io, the process walk included), and the time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <filesystem>
#include <fstream>

#include "app/ServiceTable.h"
#include "services/ServiceManagementQt.h"
#include "support/CountingHost.h"
#include "support/DashboardFixture.h"

namespace {
void installAll(TestMachine& machine, std::uintmax_t programBytes) {
  int index = 0;
  for (Service s : kServices) {
    const ServiceRow& service = serviceRow(s);
    registerService(machine, service.serviceName, service.executable, true);
    const auto file = machine.host().nativePath(QString(service.executable).toStdWString());
    if (programBytes > std::filesystem::file_size(file))
      std::filesystem::resize_file(file, programBytes);  // the version block stays where it is
    if (index++ % 2 == 0) startServiceByName(service.serviceName);
  }
}

double bytesReadByProcess() {
  QFile io("/proc/self/io");
  io.open(QIODevice::ReadOnly);
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toDouble();
  return 0;
}

void tick(benchmark::State& state) {
  TestMachine machine(makeCountingHost);
  auto& host = static_cast<CountingHost&>(machine.host());
  installAll(machine, std::uintmax_t(state.range(0)) << 20);
  MainWindow window;
  window.showPage(pageOf(Service::Server));
  pollOnce(window);
  const CountingHost::Counts start = host.counts;
  const double bytesBefore = bytesReadByProcess();
  for (auto _ : state) pollOnce(window);
  const double ticks = double(state.iterations());
  state.counters["manager_opens"] = (host.counts.managerOpens - start.managerOpens) / ticks;
  state.counters["version_reads"] = (host.counts.versionReads - start.versionReads) / ticks;
  state.counters["version_bytes"] = double(host.counts.versionBytes - start.versionBytes) / ticks;
  state.counters["bytes_read"] = (bytesReadByProcess() - bytesBefore) / ticks;
}
BENCHMARK(tick)->ArgName("program_mb")->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
