// Saving a file in one step: a temporary file beside it, written, flushed and closed, then moved
// over it. Every step is checked, so a full disk never leaves an empty or cut file behind.
#include <algorithm>
#include <atomic>
#include <string>

#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Host.h"

namespace platform {
namespace {
// WriteFile takes a DWORD count; larger files go in pieces.
constexpr std::size_t kLargestWrite = 1u << 30;

// A new file beside target under a name of this process; a name left by an ended process is
// skipped (CREATE_NEW refuses it).
win32::KernelHandle createTemporary(const std::wstring& target, std::wstring& temporary) {
  static std::atomic<unsigned> counter{0};
  for (;;) {
    temporary =
        target + L".~" + std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(++counter);
    HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return win32::KernelHandle(handle);
    if (GetLastError() != ERROR_FILE_EXISTS) win32::throwLastError();
  }
}

// ERROR_SUCCESS, or the code of the first write that failed.
DWORD writeAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD piece = DWORD(std::min(bytes.size(), kLargestWrite));
    if (!WriteFile(file, bytes.data(), piece, &written, nullptr)) return GetLastError();
    if (written == 0) return ERROR_WRITE_FAULT;
    bytes.remove_prefix(written);
  }
  return ERROR_SUCCESS;
}

// ERROR_SUCCESS, or the code of the first step that failed; the handle is closed either way.
DWORD writeFlushAndClose(win32::KernelHandle file, std::string_view bytes) {
  DWORD error = writeAll(file.get(), bytes);
  if (error == ERROR_SUCCESS && !FlushFileBuffers(file.get())) error = GetLastError();
  if (!CloseHandle(file.release()) && error == ERROR_SUCCESS) error = GetLastError();
  return error;
}

// Windows refuses to move a file over a read-only file or a folder. Asking first gives that
// answer before anything is written, and also where the move alone would not refuse.
void refuseReadOnlyOrFolder(const std::wstring& target) {
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    throw win32::error(ERROR_ACCESS_DENIED);
}
}  // namespace

void Win32Host::replaceFile(const std::filesystem::path& file, std::string_view bytes) {
  const std::wstring target = file.wstring();
  refuseReadOnlyOrFolder(target);
  std::wstring temporary;
  DWORD error = writeFlushAndClose(createTemporary(target, temporary), bytes);
  if (error == ERROR_SUCCESS && !MoveFileExW(temporary.c_str(), target.c_str(),
                                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = GetLastError();
  if (error != ERROR_SUCCESS) {
    DeleteFileW(temporary.c_str());
    throw win32::error(error);
  }
}

}  // namespace platform
