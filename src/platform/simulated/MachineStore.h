#pragma once
// The simulated machine keeps its state in small text files of tab-separated fields, one record
// a line, each file replaced atomically so that concurrent processes of the machine never read
// half a file.
#include <filesystem>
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

}  // namespace platform::sim
