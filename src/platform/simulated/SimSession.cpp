// The simulated machine is one user session of this system's user: its session mutexes are lock
// files in its folder, held by the process that claimed them; the file's owner is the user.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "platform/Utf.h"
#include "platform/simulated/MachineStore.h"
#include "platform/simulated/SimulatedHost.h"

namespace platform {
namespace {

// Whether the file exists and belongs to another user than this process's.
bool ownedByAnotherUser(const std::filesystem::path& file) {
  struct stat status {};
  return ::lstat(file.c_str(), &status) == 0 && status.st_uid != ::geteuid();
}

std::string processUserName() {
  const passwd* account = ::getpwuid(::geteuid());
  return account ? account->pw_name : std::to_string(::geteuid());
}

}  // namespace

InstanceClaim SimulatedHost::claimSessionMutex(const std::wstring& name) {
  std::error_code ignored;
  std::filesystem::create_directories(folder_ / "sessions", ignored);
  const std::filesystem::path file = folder_ / "sessions" / (toUtf8(name) + ".lock");
  auto lock = sim::FileLock::tryLock(file);
  if (!lock) {
    return ownedByAnotherUser(file) ? InstanceClaim::HeldByAnotherUser
                                    : InstanceClaim::HeldByThisUser;
  }
  if (ownedByAnotherUser(file)) return InstanceClaim::HeldByAnotherUser;  // made, left unheld
  sessionLocks_.push_back(std::move(lock));
  return InstanceClaim::Claimed;
}

bool SimulatedHost::localChannelOfAnotherUser(const std::wstring& name) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  return !error && ownedByAnotherUser(folder / toUtf8(name));
}

std::wstring SimulatedHost::sessionName() {
  std::ostringstream name;
  name << std::hex << std::hash<std::string>{}(folder_.string()) << '-' << processUserName();
  return fromUtf8(name.str());
}

SimulatedHost::~SimulatedHost() = default;

}  // namespace platform
