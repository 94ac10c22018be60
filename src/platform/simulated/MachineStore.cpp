#include "platform/simulated/MachineStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/simulated/FileReplace.h"

namespace platform::sim {
namespace {
std::string escape(const std::string& field) {
  std::string out;
  for (char c : field) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

Record parse(const std::string& line) {
  Record fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      char next = line[++i];
      fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::string format(const Record& record) {
  std::string line;
  for (std::size_t i = 0; i < record.size(); ++i) line += (i ? "\t" : "") + escape(record[i]);
  return line + "\n";
}

}  // namespace

std::vector<Record> readRecords(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<Record> records;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) records.push_back(parse(line));
  }
  return records;
}

void writeRecords(const std::filesystem::path& file, const std::vector<Record>& records) {
  std::string text;
  for (const auto& record : records) text += format(record);
  // Written often (every service or registry change), so not flushed to disk; still checked.
  replaceFileContents(file, text, false);
}

void appendRecord(const std::filesystem::path& file, const Record& record) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) throw errnoError(errno);
  std::string line = format(record);
  ssize_t written = ::write(fd, line.data(), line.size());  // one write: appends stay whole
  int error = errno;
  ::close(fd);
  if (written < 0) throw errnoError(error);
}

namespace {
template <class Number>
Number parseNumber(const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) throw windowsError(kErrorFileCorrupt);
  return value;
}
}  // namespace

std::uint32_t parseUnsigned(const std::string& text) {
  return parseNumber<std::uint32_t>(text);
}
std::int32_t parseSigned(const std::string& text) {
  return parseNumber<std::int32_t>(text);
}

OsError windowsError(std::uint32_t code) {
  return OsError(code, windowsErrorText(code));
}

OsError errnoError(int error) {
  switch (error) {
    case ENOENT:
      return windowsError(kErrorFileNotFound);
    case ENOTDIR:
      return windowsError(kErrorPathNotFound);
    case EACCES:
    case EPERM:
    case EISDIR:
      return windowsError(kErrorAccessDenied);
    case EROFS:
      return windowsError(kErrorWriteProtect);
    case ENOSPC:
    case EDQUOT:
      return windowsError(kErrorDiskFull);
    case EFBIG:
      return windowsError(kErrorFileTooLarge);
    case EIO:
      return windowsError(kErrorIoDevice);
    case ENAMETOOLONG:
      return windowsError(kErrorFilenameTooLong);
    case EMFILE:
    case ENFILE:
      return windowsError(kErrorTooManyOpenFiles);
    case ENOEXEC:
      return windowsError(kErrorBadExeFormat);
    default:
      return windowsError(kErrorInvalidParameter);
  }
}

namespace {
int openLockFile(const std::filesystem::path& file) {
  return ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
}

int flock(int fd, int operation) {
  int result;
  while ((result = ::flock(fd, operation)) != 0 && errno == EINTR) {
  }
  return result;
}
}  // namespace

FileLock::FileLock(const std::filesystem::path& file) : fd_(openLockFile(file)) {
  if (fd_ < 0) throw errnoError(errno);
  flock(fd_, LOCK_EX);
}

std::unique_ptr<FileLock> FileLock::tryLock(const std::filesystem::path& file) {
  const int fd = openLockFile(file);
  if (fd < 0) return nullptr;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<FileLock>(new FileLock(fd));
}

FileLock::~FileLock() {
  ::close(fd_);
}

}  // namespace platform::sim
