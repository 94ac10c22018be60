// The main window's costs on a simulated machine: one whole status tick on the user-interface
// thread, start-up to a painted window beside a bare Qt window, and resident memory over ticks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWidget>

#include "app/ServiceTable.h"
#include "services/ServiceManagementQt.h"
#include "support/DashboardFixture.h"

namespace {
void installAll(TestMachine& machine) {
  int index = 0;
  for (Service s : kServices) {
    const ServiceRow& service = serviceRow(s);
    registerService(machine, service.serviceName, service.executable, true);
    if (index++ % 2 == 0) startServiceByName(service.serviceName);
  }
}

long residentKilobytes() {
  QFile status("/proc/self/status");
  status.open(QIODevice::ReadOnly);
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return 0;
}

// The argument is the page shown: Home, or a service page (which reads its service's start type
// and recovery at each tick).
void wholeTick(benchmark::State& state) {
  TestMachine machine;
  installAll(machine);
  MainWindow window;
  window.showPage(int(state.range(0)));
  for (auto _ : state) pollOnce(window);
}
BENCHMARK(wholeTick)->Arg(0)->Arg(pageOf(Service::Server))->Unit(benchmark::kMillisecond);

template <class Window>
void startUpToPaintedWindow(benchmark::State& state) {
  TestMachine machine;
  installAll(machine);
  for (auto _ : state) {
    Window window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("window not exposed");
    QCoreApplication::processEvents();
  }
}
BENCHMARK_TEMPLATE(startUpToPaintedWindow, MainWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(startUpToPaintedWindow, QWidget)->Unit(benchmark::kMillisecond);

// Reports resident memory after start-up and after 300 ticks (counters, in kilobytes).
void memoryOver300Ticks(benchmark::State& state) {
  TestMachine machine;
  installAll(machine);
  for (auto _ : state) {
    MainWindow window;
    window.show();
    pollOnce(window);
    const long afterStart = residentKilobytes();
    for (int tick = 0; tick < 300; ++tick) pollOnce(window);
    state.counters["rss_after_start_kb"] = double(afterStart);
    state.counters["rss_after_300_ticks_kb"] = double(residentKilobytes());
  }
}
BENCHMARK(memoryOver300Ticks)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
