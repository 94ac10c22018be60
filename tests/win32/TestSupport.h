#pragma once
// Support of the Win32 tests: waiting with deadlines, error codes, the stand-ins' files, and
// direct Win32 calls for setting up what the tests then look at through the seam.
#include <windows.h>

#include <functional>
#include <string>

#include "platform/win32/Win32Handles.h"

// Polls condition until it holds or the time runs out; services and processes change
// asynchronously, so no test relies on how fast that happens.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 15000);

// The Windows code of the OsError that call raises, 0 when it raises none.
std::uint32_t osErrorCode(const std::function<void()>& call);

// A file beside the test program (where the build puts the stand-ins).
std::wstring besideTests(const std::wstring& fileName);

// A folder of its own in the temporary folder, removed with its contents at the end.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::wstring& path() const { return path_; }
  std::wstring writeFile(const std::wstring& name, const std::string& bytes);

 private:
  std::wstring path_;
};

platform::win32::KernelHandle startProcess(const std::wstring& exe, const std::wstring& arguments);
// Runs a program to its end; its exit code.
DWORD runToEnd(const std::wstring& exe, const std::wstring& arguments);
// Waits for a service to reach a state (queried directly, which the program never does).
bool waitForServiceState(const std::wstring& serviceName, DWORD state);
