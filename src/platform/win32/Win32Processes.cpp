// The process list (a toolhelp snapshot) and process termination.
#include <windows.h>
// tlhelp32.h needs the definitions of windows.h first.
#include <tlhelp32.h>

#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Host.h"

namespace platform {
namespace {
class Win32Process : public ProcessHandle {
 public:
  explicit Win32Process(win32::KernelHandle handle) : handle_(std::move(handle)) {}

  void terminate(std::uint32_t exitCode) override {
    if (!TerminateProcess(handle_.get(), exitCode)) win32::throwLastError();
  }

 private:
  win32::KernelHandle handle_;
};
}  // namespace

std::vector<ProcessEntry> Win32Host::processSnapshot() {
  HANDLE raw = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (raw == INVALID_HANDLE_VALUE) win32::throwLastError();
  win32::KernelHandle snapshot(raw);
  std::vector<ProcessEntry> entries;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(raw, &entry); more; more = Process32NextW(raw, &entry))
    entries.push_back({entry.th32ProcessID, entry.szExeFile});
  if (GetLastError() != ERROR_NO_MORE_FILES) win32::throwLastError();
  return entries;
}

std::unique_ptr<ProcessHandle> Win32Host::openProcess(std::uint32_t access, bool inherit,
                                                      std::uint32_t processId) {
  HANDLE handle = OpenProcess(access, inherit, processId);
  if (!handle) win32::throwLastError();
  return std::make_unique<Win32Process>(win32::KernelHandle(handle));
}

}  // namespace platform
