// The shell: the administrator test, launching, special folders, the temporary path and the
// version resources of executables.
#include <windows.h>
// shlobj.h and winver.h need the definitions of windows.h first.
#include <shlobj.h>
#include <winver.h>

#include <vector>

#include "platform/win32/Win32Host.h"

namespace platform {

bool Win32Host::isUserAnAdmin() {
  return IsUserAnAdmin() != FALSE;
}

// No mask: failures are shown by the shell itself, as the program expects.
std::uint32_t Win32Host::shellExecute(const std::wstring& verb, const std::wstring& file,
                                      const std::wstring& parameters, const std::wstring& directory,
                                      int showCommand) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.lpVerb = verb.c_str();
  info.lpFile = file.c_str();
  info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  info.lpDirectory = directory.empty() ? nullptr : directory.c_str();
  info.nShow = showCommand;
  return ShellExecuteExW(&info) ? 0 : GetLastError();
}

std::optional<std::wstring> Win32Host::specialFolderPath(int csidl) {
  wchar_t buffer[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer) != S_OK)
    return std::nullopt;
  return std::wstring(buffer);
}

// The system reports the length without the terminator when the path fits, and the size it
// needs (terminator included, so more than the buffer) when it does not.
std::uint32_t Win32Host::tempPath(std::uint32_t bufferLength, std::wstring& path) {
  std::wstring buffer(bufferLength, L'\0');
  DWORD reported = GetTempPathW(bufferLength, buffer.data());
  if (reported != 0 && reported < bufferLength) path = buffer.substr(0, reported);
  return reported;
}

std::optional<FileVersion> Win32Host::fileVersion(const std::wstring& path) {
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<BYTE> block(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return std::nullopt;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &length) ||
      length < sizeof *info)
    return std::nullopt;
  return FileVersion{info->dwFileVersionMS, info->dwFileVersionLS};
}

}  // namespace platform
