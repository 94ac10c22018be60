// The program's own path, and the path mapping, which is the identity on Windows.
#include "platform/win32/Win32Host.h"

#include "platform/win32/Win32Error.h"

namespace platform {
namespace {
// Paths may exceed MAX_PATH; the buffer grows until the name is no longer cut.
constexpr DWORD kFirstPathBuffer = MAX_PATH;
constexpr DWORD kLongestPath = 32768;
}  // namespace

std::wstring Win32Host::ownExecutablePath() {
  for (DWORD size = kFirstPathBuffer; size <= kLongestPath; size *= 2) {
    std::wstring buffer(size, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
    if (length == 0) win32::throwLastError();
    if (length < size) return buffer.substr(0, length);
  }
  throw win32::error(ERROR_INSUFFICIENT_BUFFER);
}

void Win32Host::restrictSearchPaths() {
  if (!SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) || !SetDllDirectoryW(L""))
    win32::throwLastError();
}

std::filesystem::path Win32Host::nativePath(const std::wstring& windowsPath) {
  return std::filesystem::path(windowsPath);
}

// Qt and the file dialogs hand over paths with forward slashes: what is stored or shown takes
// Windows' own separators.
std::wstring Win32Host::windowsPath(const std::filesystem::path& nativePath) {
  return std::filesystem::path(nativePath).make_preferred().wstring();
}

}  // namespace platform
