// The simulated machine is one user session: its session mutexes are lock files in its folder,
// held by the process that claimed them.
#include <functional>
#include <sstream>

#include "platform/Utf.h"
#include "platform/simulated/MachineStore.h"
#include "platform/simulated/SimulatedHost.h"

namespace platform {

bool SimulatedHost::claimSessionMutex(const std::wstring& name) {
  std::error_code ignored;
  std::filesystem::create_directories(folder_ / "sessions", ignored);
  auto lock = sim::FileLock::tryLock(folder_ / "sessions" / (toUtf8(name) + ".lock"));
  if (!lock) return false;
  sessionLocks_.push_back(std::move(lock));
  return true;
}

std::wstring SimulatedHost::sessionName() {
  std::ostringstream name;
  name << std::hex << std::hash<std::string>{}(folder_.string());
  return fromUtf8(name.str());
}

SimulatedHost::~SimulatedHost() = default;

}  // namespace platform
