// Files the program saves on the simulated machine.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/simulated/FileReplace.h"
#include "platform/simulated/MachineStore.h"
#include "platform/simulated/SimulatedHost.h"

namespace platform {

void SimulatedHost::replaceFile(const std::filesystem::path& file, std::string_view bytes) {
  // A rename needs only the folder's permission; Windows also asks the file's own, and refuses
  // to put a file in the place of a folder.
  struct stat existing {};
  if (::stat(file.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) throw sim::windowsError(kErrorAccessDenied);
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) throw sim::errnoError(errno);
  }
  sim::replaceFileContents(file, bytes);
}

}  // namespace platform
