// The simulated machine is one user session: its session mutexes are lock files in its folder,
// held with flock by the process that claimed them.
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "platform/Utf.h"
#include "platform/simulated/SimulatedHost.h"

namespace platform {

bool SimulatedHost::claimSessionMutex(const std::wstring& name) {
  std::error_code ignored;
  std::filesystem::create_directories(folder_ / "sessions", ignored);
  const std::filesystem::path file = folder_ / "sessions" / (toUtf8(name) + ".lock");
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  int locked;
  while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (locked != 0) {
    ::close(fd);
    return false;
  }
  sessionLocks_.push_back(fd);
  return true;
}

std::wstring SimulatedHost::sessionName() {
  std::ostringstream name;
  name << std::hex << std::hash<std::string>{}(folder_.string());
  return fromUtf8(name.str());
}

SimulatedHost::~SimulatedHost() {
  for (int fd : sessionLocks_) ::close(fd);
}

}  // namespace platform
