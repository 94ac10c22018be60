// Cost of listing the listeners of a simulated machine with the server stand-in running: with no
// other program on the machine's addresses only the machine's own processes are searched for
// the sockets' owners; a host listener on a machine address makes every host process a
// candidate. Both with the host as it is and with 1,500 more idle processes of the benchmark's
// own. Anchor: ss -ltnp, which lists the host's listeners with their processes, in the same run.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "Anchor.h"
#include "IdleProcesses.h"
#include "support/TestMachine.h"

namespace {

// A TCP listener of this process on 127.0.0.2, one of the machine's addresses; -1 when none.
int listenOnMachineAddress(bool wanted) {
  if (!wanted) return -1;
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  ::inet_pton(AF_INET, "127.0.0.2", &at.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(fd, 1) != 0)
    throw std::runtime_error("could not listen on 127.0.0.2");
  return fd;
}

void listeningPortsOfAMachine(benchmark::State& state) {
  TestMachine machine;
  machine.installStandin("Ringlark5Server.exe", L"C:\\Ringlark5Server\\Ringlark5Server.exe");
  machine.host().startProcess(L"C:\\Ringlark5Server\\Ringlark5Server.exe", {});
  IdleProcesses idle(int(state.range(0)));
  const int listener = listenOnMachineAddress(state.range(1) != 0);
  BesideAnchor run(state);
  for (auto _ : state) {
    run.figure([&] { benchmark::DoNotOptimize(machine.host().listeningPorts()); });
    run.anchor([] { runCommand({"ss", "-ltnp"}); });
  }
  run.report();
  if (listener >= 0) ::close(listener);
}
BENCHMARK(listeningPortsOfAMachine)
    ->ArgNames({"extra", "host_listener"})
    ->ArgsProduct({{0, 1500}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
