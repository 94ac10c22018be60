#include "platform/simulated/SimProcesses.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Utf.h"
#include "platform/simulated/MachineStore.h"

extern char** environ;

namespace platform::sim {
namespace {
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (auto& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

// Runs in the forked grandchild: only async-signal-safe calls.
[[noreturn]] void execute(const char* exe, char** argv, char** envp, int errorPipe) {
  int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) {
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
  }
  ::execve(exe, argv, envp);
  int error = errno;
  (void)!::write(errorPipe, &error, sizeof error);
  ::_exit(127);
}

std::string imageName(const std::string& procEntry) {
  char target[4096];
  ssize_t n = ::readlink(("/proc/" + procEntry + "/exe").c_str(), target, sizeof target - 1);
  if (n <= 0) return {};
  std::string path(target, std::size_t(n));
  const std::string deleted = " (deleted)";
  if (path.size() > deleted.size() && path.ends_with(deleted)) path.resize(path.size() - deleted.size());
  return path.substr(path.rfind('/') + 1);
}

bool hasWindowsImageSuffix(const std::string& name) {
  if (name.size() < 4) return false;
  std::string suffix = name.substr(name.size() - 4);
  for (auto& c : suffix) c = char(std::tolower(static_cast<unsigned char>(c)));
  return suffix == ".exe";
}

bool environmentHolds(const std::string& procEntry, const std::string& marker) {
  int fd = ::open(("/proc/" + procEntry + "/environ").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string content;
  char buffer[8192];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) content.append(buffer, std::size_t(n));
  ::close(fd);
  for (std::size_t start = 0; start < content.size();) {
    std::size_t end = content.find('\0', start);
    if (end == std::string::npos) end = content.size();
    if (content.compare(start, end - start, marker) == 0) return true;
    start = end + 1;
  }
  return false;
}
}  // namespace

std::uint32_t spawnDetached(const std::filesystem::path& exe, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& extraEnvironment) {
  std::vector<std::string> argvText{exe.string()};
  argvText.insert(argvText.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  envText.insert(envText.end(), extraEnvironment.begin(), extraEnvironment.end());
  auto argv = pointers(argvText);
  auto envp = pointers(envText);

  int pidPipe[2], errorPipe[2];
  if (::pipe2(pidPipe, O_CLOEXEC) != 0) throw errnoError(errno);
  if (::pipe2(errorPipe, O_CLOEXEC) != 0) throw errnoError(errno);
  pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    pid_t grandchild = ::fork();
    if (grandchild == 0) execute(argvText[0].c_str(), argv.data(), envp.data(), errorPipe[1]);
    (void)!::write(pidPipe[1], &grandchild, sizeof grandchild);
    ::_exit(0);
  }
  ::close(pidPipe[1]);
  ::close(errorPipe[1]);
  pid_t started = -1;
  int execError = 0;
  if (child > 0) {
    ::waitpid(child, nullptr, 0);
    if (::read(pidPipe[0], &started, sizeof started) != sizeof started) started = -1;
    if (::read(errorPipe[0], &execError, sizeof execError) != sizeof execError) execError = 0;
  }
  int forkError = errno;
  ::close(pidPipe[0]);
  ::close(errorPipe[0]);
  if (child < 0 || started < 0) throw errnoError(child < 0 ? forkError : EAGAIN);
  if (execError != 0) throw errnoError(execError);
  return std::uint32_t(started);
}

std::vector<ProcessEntry> markedProcesses(const std::string& marker) {
  std::vector<ProcessEntry> entries;
  DIR* proc = ::opendir("/proc");
  if (!proc) throw errnoError(errno);
  while (dirent* entry = ::readdir(proc)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    std::string name = imageName(entry->d_name);
    // Every image of a Windows machine ends in ".exe": cheap test before reading the environment.
    if (!hasWindowsImageSuffix(name) || !environmentHolds(entry->d_name, marker)) continue;
    entries.push_back({parseUnsigned(entry->d_name), fromUtf8(name)});
  }
  ::closedir(proc);
  return entries;
}

bool isMarkedProcess(std::uint32_t processId, const std::string& marker) {
  std::string entry = std::to_string(processId);
  return !imageName(entry).empty() && environmentHolds(entry, marker);
}

std::vector<std::wstring> splitCommandLine(const std::wstring& parameters) {
  std::vector<std::wstring> arguments;
  std::wstring current;
  bool quoted = false, inArgument = false;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    wchar_t c = parameters[i];
    if (c == L'\\' && i + 1 < parameters.size() && parameters[i + 1] == L'"') {
      current += L'"';
      ++i;
      inArgument = true;
    } else if (c == L'"') {
      quoted = !quoted;
      inArgument = true;
    } else if ((c == L' ' || c == L'\t') && !quoted) {
      if (inArgument) arguments.push_back(current);
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) arguments.push_back(current);
  return arguments;
}

}  // namespace platform::sim
