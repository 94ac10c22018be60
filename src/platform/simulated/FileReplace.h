#pragma once
// Whole-file replacement for the simulated machine: the bytes go to a new temporary file in the
// same folder, which is written, flushed to disk and closed, each step checked, and only then
// renamed over the file. On any failure the temporary file is removed and the file is untouched.
#include <filesystem>
#include <string_view>

namespace platform::sim {

// Raises the Windows error of the failing step (a full disk is 112). The new file keeps the
// permissions of the one it replaces. Without flushToDisk the bytes may still sit in the
// system's cache when the rename happens (the machine's own records, written often); every
// write and the close are checked either way.
void replaceFileContents(const std::filesystem::path& file, std::string_view bytes,
                         bool flushToDisk = true);

// Writes all the bytes to an open file: 0, or the errno of the first write that failed.
int writeAll(int fd, std::string_view bytes);

}  // namespace platform::sim
