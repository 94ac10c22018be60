// A stand-in for one of the product's service programs, on a simulated machine: "/install"
// registers it under its service name with its own path, "/uninstall" removes it, and started
// by the service manager it runs until asked to stop, telling the manager its state as a Windows
// service does. RINGLARK_STANDIN_HANGS=starting or =stopping makes it hang (stop itself) once it
// has said so, as a service stuck in its start or its clean-up.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "StandinLog.h"
#include "platform/OsError.h"
#include "platform/Utf.h"
#include "platform/simulated/VersionBlock.h"
#ifdef STANDIN_SERVER_PORTS
#include "StandinServerPorts.h"
#endif

[[gnu::used]] static const platform::VersionInfoBlock kVersionResource =
    platform::makeVersionBlock(STANDIN_VERSION);

namespace {
constexpr const char* kHangVariable = "RINGLARK_STANDIN_HANGS";

void report(platform::SimulatedHost& machine, std::uint32_t state, const char* hangingMoment) {
  machine.reportServiceStatus(STANDIN_SERVICE_NAME, state);
  const char* hangs = std::getenv(kHangVariable);
  if (hangs && std::strcmp(hangs, hangingMoment) == 0) ::raise(SIGSTOP);
}

int runUntilStopped(platform::SimulatedHost& machine) {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
  writeStandinLog(machine, STANDIN_LOG_NAME, "Service started.");
  machine.reportServiceStatus(STANDIN_SERVICE_NAME, platform::kServiceRunning);
  int received = 0;
  sigwait(&stopSignals, &received);
  report(machine, platform::kServiceStopPending, "stopping");
  writeStandinLog(machine, STANDIN_LOG_NAME, "Service stopped.");
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  auto machine = machineFromEnvironment();
  if (!machine) {
    std::fprintf(stderr, "This program runs on a simulated Windows machine (set %s).\n",
                 platform::SimulatedHost::kMachineVariable);
    return 1;
  }
  std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "/install") {
      auto self = machine->windowsPath(std::filesystem::read_symlink("/proc/self/exe"));
      machine->createService(STANDIN_SERVICE_NAME, self);
      writeStandinLog(*machine, STANDIN_LOG_NAME, "Service installed.");
      return 0;
    }
    if (command == "/uninstall") {
      machine->deleteService(STANDIN_SERVICE_NAME);
      writeStandinLog(*machine, STANDIN_LOG_NAME, "Service uninstalled.");
      return 0;
    }
  } catch (const platform::OsError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return int(error.code());
  }
  auto& self = *machine;
  report(self, platform::kServiceStartPending, "starting");
#ifdef STANDIN_SERVER_PORTS
  // The settings file of the server's ports lies in the machine's settings folder.
  platform::setHost(std::move(machine));
  std::optional<StandinServerPorts> ports;
  try {
    ports.emplace();
  } catch (const platform::OsError& error) {
    writeStandinLog(self, STANDIN_LOG_NAME, error.what());
    return int(error.code());
  }
#endif
  return runUntilStopped(self);
}
