// The user session: its name, and the named mutex that keeps one program instance in it.
#include <windows.h>
// after windows.h, which they need
#include <aclapi.h>
#include <sddl.h>

#include <vector>

#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Host.h"

namespace platform {
namespace {

// The process's user (TOKEN_USER with the SID after it); empty when the token cannot be read.
std::vector<BYTE> tokenUser() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  win32::KernelHandle owned(token);
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) return {};
  return user;
}

PSID sidOf(std::vector<BYTE>& user) {
  return reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
}

std::wstring sidText(PSID sid) {
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(sid, &text)) return {};
  win32::LocalMemory owned(text);
  return text;
}

// Whether the object's owner is the user: a mutex of the name made by someone else is not.
bool ownedBy(HANDLE object, PSID user) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(object, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                      nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
    return false;
  win32::LocalMemory owned(descriptor);
  return owner && EqualSid(owner, user);
}

}  // namespace

// The handle is left open on purpose: the mutex is the process's until it ends. It is made the
// user's, open to the user alone, so another user can neither take it over nor pass for it.
InstanceClaim Win32Host::claimSessionMutex(const std::wstring& name) {
  std::vector<BYTE> user = tokenUser();
  if (user.empty()) return InstanceClaim::HeldByAnotherUser;
  const std::wstring sid = sidText(sidOf(user));
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
          (L"O:" + sid + L"D:P(A;;GA;;;" + sid + L")").c_str(), SDDL_REVISION_1, &descriptor,
          nullptr))
    return InstanceClaim::HeldByAnotherUser;
  win32::LocalMemory ownedDescriptor(descriptor);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  const std::wstring sessionMutex = L"Local\\" + name;
  HANDLE mutex = CreateMutexW(&attributes, FALSE, sessionMutex.c_str());
  // Refused (another user's object, or another kind of object of the name).
  if (!mutex) return InstanceClaim::HeldByAnotherUser;
  if (GetLastError() != ERROR_ALREADY_EXISTS) return InstanceClaim::Claimed;
  const bool ours = ownedBy(mutex, sidOf(user));
  CloseHandle(mutex);
  if (!ours) return InstanceClaim::HeldByAnotherUser;
  AllowSetForegroundWindow(ASFW_ANY);  // the first instance is about to show its window
  return InstanceClaim::HeldByThisUser;
}

// Qt's local server on Windows is the named pipe of the name. While this process holds the
// session's mutex no instance of this user serves one, so any pipe of the name is another's.
bool Win32Host::localChannelOfAnotherUser(const std::wstring& name) {
  const std::wstring pipe = L"\\\\.\\pipe\\" + name;
  if (WaitNamedPipeW(pipe.c_str(), 1)) return true;
  return GetLastError() != ERROR_FILE_NOT_FOUND;  // busy or refused: it exists
}

std::wstring Win32Host::sessionName() {
  DWORD session = 0;
  ProcessIdToSessionId(GetCurrentProcessId(), &session);
  std::vector<BYTE> user = tokenUser();
  return L"S" + std::to_wstring(session) + L"-" + (user.empty() ? L"" : sidText(sidOf(user)));
}

}  // namespace platform
