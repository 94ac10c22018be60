#include "platform/simulated/SimProcesses.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Utf.h"
#include "platform/simulated/MachineStore.h"

extern char** environ;

namespace platform::sim {
namespace {
// The pointers refer into the given strings, which must outlive them unchanged; execve finds the
// end of the list by the closing null.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (auto& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

// Runs in the forked child: only async-signal-safe calls.
[[noreturn]] void execute(const char* exe, char** argv, char** envp, int errorPipe,
                          bool quiet = true) {
  int null = quiet ? ::open("/dev/null", O_RDWR) : -1;
  if (null >= 0) {
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
  }
  // As CreateProcess without inherited handles: the program gets none of the starter's files or
  // sockets (the error pipe closes on exec as well).
  ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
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
  // The kernel adds this to the link of a running program whose file was removed or replaced;
  // without the cut, the .exe test would fail for it.
  const std::string deleted = " (deleted)";
  if (path.size() > deleted.size() && path.ends_with(deleted))
    path.resize(path.size() - deleted.size());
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
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    content.append(buffer, std::size_t(n));
  ::close(fd);
  for (std::size_t start = 0; start < content.size();) {
    std::size_t end = content.find('\0', start);
    if (end == std::string::npos) end = content.size();
    if (content.compare(start, end - start, marker) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The kernel's start time of a process (clock ticks since boot), or empty once it has ended (a
// zombie has ended too). A reused pid has another start time.
std::string startTime(std::uint32_t processId) {
  std::ifstream in("/proc/" + std::to_string(processId) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The program name is in parentheses and may itself hold spaces and parentheses, so fields are
  // counted from the last one.
  std::size_t afterName = stat.rfind(')');
  if (afterName == std::string::npos) return {};
  std::istringstream fields(stat.substr(afterName + 1));
  std::string field;
  // State is field 3 and the start time field 22.
  for (int index = 3; index <= 22 && fields >> field; ++index) {
    if (index == 3 && (field == "Z" || field == "X")) return {};
    if (index == 22) return field;
  }
  return {};
}

// The error pipe closes while the kernel is still setting up the new program: for a moment its
// /proc entry has no image and no environment yet, and the machine would not know it as its
// own. A start returns once both show (or the process has already ended).
void awaitNewImage(pid_t processId) {
  const std::string entry = std::to_string(processId);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < deadline &&
         !startTime(std::uint32_t(processId)).empty()) {
    char byte;
    const int fd = ::open(("/proc/" + entry + "/environ").c_str(), O_RDONLY | O_CLOEXEC);
    const bool hasEnvironment = fd >= 0 && ::read(fd, &byte, 1) == 1;
    if (fd >= 0) ::close(fd);
    if (hasEnvironment && !imageName(entry).empty()) return;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}
}  // namespace

namespace {
// Built before the fork, because the child of a threaded program may not allocate memory. The
// pointer lists refer to this object's own strings, so a copy would still point into the original.
struct CommandLine {
  std::vector<std::string> argvText, envText;
  std::vector<char*> argv, envp;

  CommandLine(const std::filesystem::path& exe, const std::vector<std::string>& arguments,
              const std::vector<std::string>& extraEnvironment)
      : argvText{exe.string()} {
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    envText.insert(envText.end(), extraEnvironment.begin(), extraEnvironment.end());
    argv = pointers(argvText);
    envp = pointers(envText);
  }
};
}  // namespace

std::uint32_t spawnChild(const std::filesystem::path& exe,
                         const std::vector<std::string>& arguments,
                         const std::vector<std::string>& extraEnvironment) {
  CommandLine line(exe, arguments, extraEnvironment);
  int errorPipe[2];
  if (::pipe2(errorPipe, O_CLOEXEC) != 0) throw errnoError(errno);
  pid_t child = ::fork();
  if (child == 0)
    execute(line.argvText[0].c_str(), line.argv.data(), line.envp.data(), errorPipe[1], false);
  int forkError = errno;
  ::close(errorPipe[1]);
  int execError = 0;
  if (child > 0 && ::read(errorPipe[0], &execError, sizeof execError) != sizeof execError)
    execError = 0;
  ::close(errorPipe[0]);
  if (child < 0) throw errnoError(forkError);
  if (execError != 0) {
    ::waitpid(child, nullptr, 0);
    throw errnoError(execError);
  }
  awaitNewImage(child);
  return std::uint32_t(child);
}

std::optional<int> waitForChild(std::uint32_t processId, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    // Checked before the deadline, so a zero timeout still sees a child that has already ended. An
    // end by signal 9 gives 128 + 9 = 137. After a timeout the child keeps running and can be
    // waited for again.
    pid_t ended = ::waitpid(pid_t(processId), &status, WNOHANG);
    if (ended < 0) throw errnoError(errno);
    if (ended > 0) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::uint32_t spawnDetached(const std::filesystem::path& exe,
                            const std::vector<std::string>& arguments,
                            const std::vector<std::string>& extraEnvironment) {
  CommandLine line(exe, arguments, extraEnvironment);
  auto& argvText = line.argvText;
  auto& argv = line.argv;
  auto& envp = line.envp;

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
  awaitNewImage(started);
  return std::uint32_t(started);
}

namespace {
bool isAlive(const Record& record) {
  return record.size() >= 2 && startTime(parseUnsigned(record[0])) == record[1];
}

// Processes forked by a process of the machine without the machine's launcher.
void addChildren(std::uint32_t processId, std::vector<std::uint32_t>& found) {
  const std::string tasks = "/proc/" + std::to_string(processId) + "/task";
  DIR* dir = ::opendir(tasks.c_str());
  if (!dir) return;
  while (dirent* task = ::readdir(dir)) {
    if (task->d_name[0] == '.') continue;
    // The kernel lists children under the thread that forked them, so the list of each thread is
    // read.
    std::ifstream in(tasks + "/" + task->d_name + "/children");
    for (std::uint32_t child; in >> child;) found.push_back(child);
  }
  ::closedir(dir);
}

}  // namespace

void recordProcess(const std::filesystem::path& registry, std::uint32_t processId) {
  // Held over reading and writing, so that two starters do not lose each other's entry. The lock
  // is a separate file because writeRecords renames a new file over the registry, and a lock on
  // the old one would no longer exclude later openers.
  FileLock lock(std::filesystem::path(registry).concat(".lock"));
  std::vector<Record> records;
  for (auto& record : readRecords(registry))
    if (isAlive(record)) records.push_back(std::move(record));
  std::string started = startTime(processId);
  if (!started.empty()) records.push_back({std::to_string(processId), started});
  writeRecords(registry, records);
}

std::vector<ProcessEntry> markedProcesses(const std::filesystem::path& registry,
                                          const std::string& marker) {
  std::vector<std::uint32_t> candidates;
  for (const auto& record : readRecords(registry))
    if (isAlive(record)) candidates.push_back(parseUnsigned(record[0]));
  // The list grows while it is walked, so grandchildren are reached too. Indexing is needed, since
  // appending can move the elements and invalidate iterators.
  for (std::size_t i = 0; i < candidates.size(); ++i) addChildren(candidates[i], candidates);
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  std::vector<ProcessEntry> entries;
  for (std::uint32_t processId : candidates) {
    std::string entry = std::to_string(processId);
    std::string name = imageName(entry);
    // Every image of a Windows machine ends in ".exe": cheap test before reading the environment.
    if (!hasWindowsImageSuffix(name) || !environmentHolds(entry, marker)) continue;
    entries.push_back({processId, fromUtf8(name)});
  }
  return entries;
}

bool isMarkedProcess(std::uint32_t processId, const std::string& marker) {
  std::string entry = std::to_string(processId);
  return !imageName(entry).empty() && environmentHolds(entry, marker);
}

std::vector<std::wstring> splitCommandLine(const std::wstring& parameters) {
  std::vector<std::wstring> arguments;
  std::wstring current;
  // inArgument is kept apart from current so that an empty pair of quotes still yields an
  // argument. The input a "b c" "" gives a, then b c, then an empty string.
  bool quoted = false, inArgument = false;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    wchar_t c = parameters[i];
    // A backslash before a quote makes the quote literal; before a letter it is an ordinary
    // character, so C:\dir stays as it is.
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
