// Sets up and drives simulated machines from the shell:
//   simmachine create <folder>                       an empty machine (nothing installed)
//   simmachine path <folder> <windows path>          the native path of a Windows path
//   simmachine exec <folder> <windows exe> [args]    run a program of the machine, wait for it,
//                                                    exit with its exit code
//   simmachine stop-all <folder>                     end every process of the machine
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/OsError.h"
#include "platform/Utf.h"
#include "platform/simulated/SimProcesses.h"
#include "platform/simulated/SimulatedHost.h"

namespace {
constexpr auto kExecTimeout = std::chrono::seconds(30);

// The program's own exit code passes through; one that does not end in time gives 1.
int execute(platform::SimulatedHost& machine, int argc, char** argv) {
  std::vector<std::wstring> arguments;
  for (int i = 4; i < argc; ++i) arguments.push_back(platform::fromUtf8(argv[i]));
  auto exitCode = machine.runProgram(platform::fromUtf8(argv[3]), arguments, kExecTimeout);
  if (exitCode) return *exitCode;
  std::fprintf(stderr, "%s has not ended after %d seconds.\n", argv[3], int(kExecTimeout.count()));
  return 1;
}

int stopAll(platform::SimulatedHost& machine) {
  for (const auto& process : machine.processSnapshot())
    machine.openProcess(platform::kProcessTerminate, false, process.processId)->terminate(0);
  return 0;
}

int usage() {
  std::fprintf(stderr, "usage: simmachine create|path|exec|stop-all <folder> [...]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  std::string command = argv[1];
  try {
    platform::SimulatedHost machine(argv[2]);
    if (command == "create") return 0;
    if (command == "path" && argc == 4) {
      std::printf("%s\n", machine.nativePath(platform::fromUtf8(argv[3])).c_str());
      return 0;
    }
    if (command == "exec" && argc >= 4) return execute(machine, argc, argv);
    if (command == "stop-all") return stopAll(machine);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return usage();
}
