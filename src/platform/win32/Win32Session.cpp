// The user session: its name, and the named mutex that keeps one program instance in it.
#include <windows.h>
// after windows.h, which it needs
#include <lmcons.h>

#include "platform/win32/Win32Host.h"

namespace platform {

// The handle is left open on purpose: the mutex is the process's until it ends.
bool Win32Host::claimSessionMutex(const std::wstring& name) {
  const std::wstring sessionMutex = L"Local\\" + name;
  HANDLE mutex = CreateMutexW(nullptr, FALSE, sessionMutex.c_str());
  if (mutex && GetLastError() != ERROR_ALREADY_EXISTS) return true;
  if (mutex) CloseHandle(mutex);
  AllowSetForegroundWindow(ASFW_ANY);  // the first instance is about to show its window
  return false;
}

std::wstring Win32Host::sessionName() {
  DWORD session = 0;
  ProcessIdToSessionId(GetCurrentProcessId(), &session);
  wchar_t user[UNLEN + 1] = {};
  DWORD length = UNLEN + 1;
  if (!GetUserNameW(user, &length)) user[0] = L'\0';
  return L"S" + std::to_wstring(session) + L"-" + user;
}

}  // namespace platform
