#pragma once
// The simulated machine keeps its state in small text files of tab-separated fields, one record
// a line, each file replaced atomically so that concurrent processes of the machine never read
// half a file.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/OsError.h"

namespace platform::sim {

using Record = std::vector<std::string>;

std::vector<Record> readRecords(const std::filesystem::path& file);  // missing file: none
void writeRecords(const std::filesystem::path& file, const std::vector<Record>& records);
void appendRecord(const std::filesystem::path& file, const Record& record);

// Numbers in the machine's files. A damaged file raises Windows' "corrupted" error, never a
// parser's own text.
std::uint32_t parseUnsigned(const std::string& text);
std::int32_t parseSigned(const std::string& text);

// The Windows error for a POSIX errno.
OsError errnoError(int error);
OsError windowsError(std::uint32_t code);

// A lock file held exclusively (flock) across the processes of every program driving the machine,
// until the object goes.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& file);  // waits for it; raises when unopenable
  // The lock when no other holder has it; none when one does, or the file cannot be opened.
  static std::unique_ptr<FileLock> tryLock(const std::filesystem::path& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace platform::sim
