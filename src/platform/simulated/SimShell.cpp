// Processes, the shell's launcher and version resources of the simulated machine.
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/Utf.h"
#include "platform/simulated/MachineStore.h"
#include "platform/simulated/SimProcesses.h"
#include "platform/simulated/SimulatedHost.h"
#include "platform/simulated/VersionBlock.h"

namespace platform {
namespace fs = std::filesystem;
namespace {
class SimProcess : public ProcessHandle {
 public:
  explicit SimProcess(std::uint32_t pid) : pid_(pid) {}
  // Exit codes cannot be imposed on a process of this system; the process simply ends.
  void terminate(std::uint32_t) override {
    if (::kill(pid_t(pid_), SIGKILL) != 0) throw sim::errnoError(errno);
  }

 private:
  std::uint32_t pid_;
};

bool isProgramFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// A program of the machine as this system starts it: its file and its arguments in UTF-8.
struct ProgramCall {
  fs::path exe;
  std::vector<std::string> arguments;
};

ProgramCall programCall(SimulatedHost& host, const std::wstring& windowsExe,
                        const std::vector<std::wstring>& arguments) {
  ProgramCall call{host.nativePath(windowsExe), {}};
  if (!isProgramFile(call.exe)) throw sim::windowsError(kErrorFileNotFound);
  for (const auto& a : arguments) call.arguments.push_back(toUtf8(a));
  return call;
}
}  // namespace

std::string SimulatedHost::marker() const {
  return std::string(kMachineVariable) + "=" + folder_.string();
}

std::uint32_t SimulatedHost::spawn(const std::wstring& windowsExe,
                                   const std::vector<std::wstring>& arguments) {
  const ProgramCall call = programCall(*this, windowsExe, arguments);
  const std::uint32_t processId = sim::spawnDetached(call.exe, call.arguments, {marker()});
  sim::recordProcess(processRegistry(), processId);
  return processId;
}

std::uint32_t SimulatedHost::startProcess(const std::wstring& windowsExe,
                                          const std::vector<std::wstring>& arguments) {
  return spawn(windowsExe, arguments);
}

std::optional<int> SimulatedHost::runProgram(const std::wstring& windowsExe,
                                             const std::vector<std::wstring>& arguments,
                                             std::chrono::milliseconds timeout) {
  const ProgramCall call = programCall(*this, windowsExe, arguments);
  const std::uint32_t processId = sim::spawnChild(call.exe, call.arguments, {marker()});
  sim::recordProcess(processRegistry(), processId);
  return sim::waitForChild(processId, timeout);
}

std::filesystem::path SimulatedHost::processRegistry() const {
  return folder_ / "processes";
}

std::vector<ProcessEntry> SimulatedHost::processSnapshot() {
  return sim::markedProcesses(processRegistry(), marker());
}

std::unique_ptr<ProcessHandle> SimulatedHost::openProcess(std::uint32_t access, bool,
                                                          std::uint32_t processId) {
  if (!sim::isMarkedProcess(processId, marker())) throw sim::windowsError(kErrorInvalidParameter);
  if (access & ~kProcessTerminate) throw sim::windowsError(kErrorAccessDenied);
  return std::make_unique<SimProcess>(processId);
}

// A bare program name is looked for where Windows would find the product's programs: the
// program's own folder, then the system folder. The result is 0 or the code of the refusal.
std::uint32_t SimulatedHost::launch(const std::wstring& verb, const std::wstring& file,
                                    const std::wstring& parameters) {
  if (!sameTextIgnoringCase(verb, L"open") && !sameTextIgnoringCase(verb, L"runas"))
    return kErrorNoAssociation;
  std::vector<std::wstring> candidates{file};
  if (file.find(L'\\') == std::wstring::npos) {
    std::wstring own = ownExecutablePath();
    candidates = {own.substr(0, own.rfind(L'\\') + 1) + file, L"C:\\Windows\\System32\\" + file};
  }
  for (const auto& candidate : candidates) {
    if (!isProgramFile(nativePath(candidate))) continue;
    try {
      spawn(candidate, sim::splitCommandLine(parameters));
      return 0;
    } catch (const OsError& error) {
      return error.code();
    }
  }
  return kErrorFileNotFound;
}

std::uint32_t SimulatedHost::shellExecute(const std::wstring& verb, const std::wstring& file,
                                          const std::wstring& parameters,
                                          const std::wstring& directory, int) {
  const std::uint32_t code = launch(verb, file, parameters);
  sim::appendRecord(folder_ / "launches.log",
                    {toUtf8(verb), toUtf8(file), toUtf8(parameters), toUtf8(directory),
                     code == 0 ? "1" : "0", std::to_string(code)});
  if (code != 0 && shellMessage_) shellMessage_(file, code);
  return code;
}

// The simulated machine's user is the desktop's: the shell's "open" as it is.
std::uint32_t SimulatedHost::openAsDesktopUser(const std::wstring& file) {
  constexpr int kShowNormal = 1;
  return shellExecute(L"open", file, L"", L"", kShowNormal);
}

std::vector<SimulatedHost::Launch> SimulatedHost::launches() const {
  std::vector<Launch> result;
  for (auto& r : sim::readRecords(folder_ / "launches.log")) {
    r.resize(6);
    result.push_back({fromUtf8(r[0]), fromUtf8(r[1]), fromUtf8(r[2]), fromUtf8(r[3]), r[4] == "1",
                      r[5].empty() ? 0 : sim::parseUnsigned(r[5])});
  }
  return result;
}

std::optional<FileVersion> SimulatedHost::fileVersion(const std::wstring& path) {
  std::ifstream in(nativePath(path), std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  std::string bytes(std::size_t(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), std::streamsize(bytes.size()));
  return findVersionBlock(bytes);
}

}  // namespace platform
