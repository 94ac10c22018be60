#include "platform/simulated/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/simulated/MachineStore.h"

namespace platform::sim {
namespace {

// Unique among the processes and threads of the machine; a name left by a killed process is
// skipped by O_EXCL.
std::filesystem::path temporaryName(const std::filesystem::path& file) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path name = file;
  name += ".~" + std::to_string(::getpid()) + "." + std::to_string(++counter);
  return name;
}

int createTemporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
  struct stat existing {};
  const mode_t mode = ::stat(file.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0666;
  for (;;) {
    temporary = temporaryName(file);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

}  // namespace

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    bytes.remove_prefix(std::size_t(written));
  }
  return 0;
}

void replaceFileContents(const std::filesystem::path& file, std::string_view bytes,
                         bool flushToDisk) {
  std::filesystem::path temporary;
  const int fd = createTemporary(file, temporary);
  // Creating fails with ENOENT only for a missing folder, which Windows calls a missing path.
  if (fd < 0) throw errno == ENOENT ? windowsError(kErrorPathNotFound) : errnoError(errno);
  int error = writeAll(fd, bytes);
  // A write that only reached the cache can still fail for want of space when flushed.
  if (error == 0 && flushToDisk && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    throw errnoError(error);
  }
}

}  // namespace platform::sim
