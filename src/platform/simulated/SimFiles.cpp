// Files the program reads and saves on the simulated machine, and the entries any account may
// make there. A symbolic link stands for a reparse point: the program's reads and saves open the
// folder and check where it really is, then open the name itself without following a link.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/simulated/FileReplace.h"
#include "platform/simulated/MachineStore.h"
#include "platform/simulated/SimulatedHost.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Where the open descriptor really is (the system's final path of a handle).
fs::path finalPathOf(int fd) {
  return fs::read_symlink("/proc/self/fd/" + std::to_string(fd));
}

// The file's folder, opened; with a trusted root, refused unless it really is where the path
// below the root says, no link on the way.
Descriptor openFolderOf(const fs::path& file, const fs::path& trustedRoot) {
  const fs::path folder = file.parent_path();
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0)
    throw errno == ENOENT ? sim::windowsError(kErrorPathNotFound) : sim::errnoError(errno);
  if (trustedRoot.empty()) return fd;
  std::error_code error;
  const fs::path root = fs::canonical(trustedRoot, error);
  const fs::path below =
      folder.lexically_normal().lexically_relative(trustedRoot.lexically_normal());
  if (error || below.empty() || *below.begin() == "..")
    throw sim::windowsError(kErrorInvalidParameter);
  const fs::path expected = below == "." ? root : root / below;
  if (finalPathOf(fd.get()) != expected) throw sim::windowsError(kErrorReparsePointEncountered);
  return fd;
}

std::string unguessableSuffix() {
  unsigned char random[16];
  if (::getrandom(random, sizeof random, 0) != sizeof random) throw sim::errnoError(errno);
  static const char digits[] = "0123456789abcdef";
  std::string text = ".~";
  for (unsigned char byte : random) text += {digits[byte >> 4], digits[byte & 15]};
  return text;
}

// Nothing at the name, or a file that may be replaced: a link is refused, and so are a folder
// and a read-only file, as Windows refuses them.
mode_t modeToReplace(int folder, const std::string& name) {
  struct stat existing {};
  if (::fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0) return 0666;
  if (S_ISLNK(existing.st_mode)) throw sim::windowsError(kErrorReparsePointEncountered);
  if (S_ISDIR(existing.st_mode)) throw sim::windowsError(kErrorAccessDenied);
  if (::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0) throw sim::errnoError(errno);
  return existing.st_mode & 07777;
}
}  // namespace

bool SimulatedHost::onDrive(const fs::path& native) const {
  const fs::path relative = fs::absolute(native).lexically_normal().lexically_relative(folder_);
  return !relative.empty() && relative.begin()->string().rfind("drive_", 0) == 0;
}

// Outside the machine (a file a variable names) the owner and mode bits stand for the security.
Dacl SimulatedHost::securityOfNative(const fs::path& native) {
  if (onDrive(native)) return namedFileDacl(windowsPath(native));
  struct stat info {};
  if (::stat(native.c_str(), &info) != 0) throw sim::errnoError(errno);
  auto rights = [&](mode_t read, mode_t write) {
    return (info.st_mode & read ? std::uint32_t(kFileReadAndExecute) : 0u) |
           (info.st_mode & write ? std::uint32_t(kFileWriteData | kFileAppendData) : 0u);
  };
  const std::wstring owner =
      info.st_uid == ::geteuid() ? currentUserSid() : L"S-1-22-1-" + std::to_wstring(info.st_uid);
  Dacl dacl{{{Ace::Allowed, 0, kFileFullControl, owner}}, true, owner};
  if (const auto group = rights(S_IRGRP, S_IWGRP))
    dacl.aces.push_back({Ace::Allowed, 0, group, L"S-1-22-2-" + std::to_wstring(info.st_gid)});
  if (const auto others = rights(S_IROTH, S_IWOTH))
    dacl.aces.push_back({Ace::Allowed, 0, others, kSidEveryone});
  return dacl;
}

std::optional<std::string> SimulatedHost::readFile(
    const fs::path& file, const fs::path& trustedRoot, std::uint64_t maxBytes,
    const std::function<void(const Dacl&)>& checkSecurity) {
  std::error_code error;
  if (!fs::is_directory(file.parent_path(), error)) return std::nullopt;  // nor the file
  const Descriptor folder = openFolderOf(file, trustedRoot);
  Descriptor fd(::openat(folder.get(), file.filename().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0 && errno == ENOENT) return std::nullopt;
  if (fd.get() < 0)
    throw errno == ELOOP ? sim::windowsError(kErrorReparsePointEncountered)
                         : sim::errnoError(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throw sim::errnoError(errno);
  // Windows refuses to open a folder as a file.
  if (S_ISDIR(info.st_mode)) throw sim::windowsError(kErrorAccessDenied);
  if (std::uint64_t(info.st_size) > maxBytes) throw sim::windowsError(kErrorFileTooLarge);
  if (checkSecurity) checkSecurity(securityOfNative(finalPathOf(fd.get())));
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw sim::errnoError(errno);
    if (got == 0) return bytes;
    bytes.append(buffer, std::size_t(got));
    if (bytes.size() > maxBytes) throw sim::windowsError(kErrorFileTooLarge);
  }
}

void SimulatedHost::replaceFile(const fs::path& file, std::string_view bytes,
                                const fs::path& trustedRoot, NewFileAccess access) {
  const Descriptor folder = openFolderOf(file, trustedRoot);
  const std::string name = file.filename().string();
  const bool ownerOnly = access == NewFileAccess::OwnerOnly;
  const mode_t mode = ownerOnly ? 0600 : modeToReplace(folder.get(), name);
  if (ownerOnly) modeToReplace(folder.get(), name);
  if (onDrive(file)) requireRight(file.parent_path(), kFileWriteData);
  const std::string temporary = name + unguessableSuffix();
  Descriptor fd(::openat(folder.get(), temporary.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  if (fd.get() < 0) throw sim::errnoError(errno);
  int error = sim::writeAll(fd.get(), bytes);
  if (error == 0 && flushesToDisk_ && ::fsync(fd.get()) != 0) error = errno;
  if (::close(fd.release()) != 0 && error == 0) error = errno;
  if (error == 0 && ::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0)
    error = errno;
  if (error != 0) {
    ::unlinkat(folder.get(), temporary.c_str(), 0);
    throw sim::errnoError(error);
  }
  if (!onDrive(file)) return;
  // The new file is its creator's, with only what its folder passes on, or kept to the owner.
  const std::wstring user = currentUserSid();
  recordNewEntry(file, ownerOnly ? std::optional(Dacl{
                                       {{Ace::Allowed, 0, kFileFullControl, user},
                                        {Ace::Allowed, 0, kFileFullControl, kSidSystem},
                                        {Ace::Allowed, 0, kFileFullControl, kSidAdministrators}},
                                       true})
                                 : std::nullopt);
}

// A junction is set on an empty folder, which needs only the right to write to that folder;
// a new link needs the right to add to its folder.
void SimulatedHost::createLink(const std::wstring& link, const std::wstring& target) {
  const fs::path native = nativePath(link);
  std::error_code error;
  if (fs::is_directory(fs::symlink_status(native, error)) && fs::is_empty(native, error)) {
    requireRight(native, kFileWriteData);
    fs::remove(native, error);
  } else {
    requireRight(native.parent_path(), kFileWriteData | kFileAppendData);
  }
  fs::create_symlink(nativePath(target), native, error);
  if (error) throw sim::errnoError(error.value());
}

void SimulatedHost::createFile(const std::wstring& path, const std::string& bytes) {
  const fs::path native = nativePath(path);
  requireRight(native.parent_path(), kFileWriteData);
  Descriptor fd(::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (fd.get() < 0)
    throw errno == EEXIST ? sim::windowsError(kErrorAlreadyExists) : sim::errnoError(errno);
  const int error = sim::writeAll(fd.get(), bytes);
  if (error != 0) throw sim::errnoError(error);
  recordNewEntry(native, std::nullopt);
}

}  // namespace platform
