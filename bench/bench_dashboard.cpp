// The main window's costs on a simulated machine: one whole status tick on the user-interface
// thread, start-up to a painted window, and memory over ticks. Anchor: a bare widget with the
// same content (BareCopy.h) drawn once a tick, started and painted, its memory, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "Anchor.h"
#include "BareCopy.h"
#include "LoadFigures.h"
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

bool shownAndPainted(QWidget& window) {
  window.show();
  const bool exposed = QTest::qWaitForWindowExposed(&window);
  QCoreApplication::processEvents();
  return exposed;
}

// Draws the whole widget once, as a tick that changed everything would.
void drawOnce(QWidget& widget) {
  widget.update();
  QCoreApplication::processEvents();
}

// The argument is the page shown: Home, or a service page (which reads its service's start type
// and recovery at each tick).
void wholeTick(benchmark::State& state) {
  TestMachine machine;
  installAll(machine);
  MainWindow window;
  window.showPage(int(state.range(0)));
  shownAndPainted(window);
  pollOnce(window);
  QWidget bare;
  copyContent(window, bare);
  shownAndPainted(bare);
  BesideAnchor run(state);
  for (auto _ : state) {
    run.figure([&] { pollOnce(window); });
    run.anchor([&] { drawOnce(bare); });
  }
  run.report();
}
BENCHMARK(wholeTick)
    ->Arg(0)
    ->Arg(pageOf(Service::Server))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void startUpToPaintedWindow(benchmark::State& state) {
  TestMachine machine;
  installAll(machine);
  QWidget content;
  {
    MainWindow window;
    shownAndPainted(window);
    copyContent(window, content);
  }
  BesideAnchor run(state);
  for (auto _ : state) {
    run.figure([&] {
      MainWindow window;
      if (!shownAndPainted(window)) state.SkipWithError("window not exposed");
    });
    run.anchor([&] {
      QWidget bare;
      copyContent(content, bare);
      if (!shownAndPainted(bare)) state.SkipWithError("bare widget not exposed");
    });
  }
  run.report();
}
BENCHMARK(startUpToPaintedWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// Memory after start-up and after 300 ticks: resident memory of the program (counters in
// kilobytes), and the heap the window holds beside the heap its bare copy holds after as many
// draws (ratio at start, ratio_after_300_ticks). What the program's first window costs once
// (fonts, style) is spent on a window before.
void memoryOver300Ticks(benchmark::State& state) {
  TestMachine machine;
  installAll(machine);
  {
    MainWindow first;
    shownAndPainted(first);
    pollOnce(first);
  }
  for (auto _ : state) {
    const double heapBefore = heapInUseKilobytes();
    MainWindow window;
    shownAndPainted(window);
    pollOnce(window);
    const double windowAtStart = heapInUseKilobytes() - heapBefore;
    const double afterStart = residentMegabytes().all * 1024;
    for (int tick = 0; tick < 300; ++tick) pollOnce(window);
    const double windowAfterTicks = heapInUseKilobytes() - heapBefore;
    state.counters["rss_after_start_kb"] = afterStart;
    state.counters["rss_after_300_ticks_kb"] = residentMegabytes().all * 1024;

    const double bareBefore = heapInUseKilobytes();
    QWidget bare;
    copyContent(window, bare);
    shownAndPainted(bare);
    const double bareAtStart = heapInUseKilobytes() - bareBefore;
    for (int tick = 0; tick < 300; ++tick) drawOnce(bare);
    const double bareAfterTicks = heapInUseKilobytes() - bareBefore;
    state.counters["heap_window_kb"] = windowAtStart;
    state.counters["heap_bare_kb"] = bareAtStart;
    state.counters["ratio"] = windowAtStart / bareAtStart;
    state.counters["heap_window_after_300_ticks_kb"] = windowAfterTicks;
    state.counters["heap_bare_after_300_ticks_kb"] = bareAfterTicks;
    state.counters["ratio_after_300_ticks"] = windowAfterTicks / bareAfterTicks;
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
