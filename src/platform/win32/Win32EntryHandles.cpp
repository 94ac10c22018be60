// Files and folders opened as themselves, their security read and changed on the handle, and the
// program's folders created with their DACL.
#include "platform/win32/Win32EntryHandles.h"

#include <aclapi.h>

#include <algorithm>

#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Host.h"
#include "platform/win32/Win32SecurityData.h"

namespace platform {
namespace win32 {
namespace {
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::wstring withoutTrailingSeparator(std::wstring path) {
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return path;
}

bool sameName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) ==
         CSTR_EQUAL;
}
}  // namespace

KernelHandle openEntry(const std::wstring& path, DWORD access) {
  HANDLE handle = CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  return handle == INVALID_HANDLE_VALUE ? KernelHandle() : KernelHandle(handle);
}

bool isReparsePoint(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) throwLastError();
  return (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

std::wstring finalPathOf(HANDLE handle) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(handle, buffer.data(), DWORD(buffer.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) throwLastError();
    const bool fits = length < buffer.size();
    buffer.resize(length);
    if (fits) break;
  }
  if (buffer.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + buffer.substr(8);
  if (buffer.rfind(L"\\\\?\\", 0) == 0) return buffer.substr(4);
  return buffer;
}

namespace {
// Paths from Qt's file dialogs come with forward slashes.
std::wstring backslashed(std::wstring path) {
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}
}  // namespace

void requireBelow(HANDLE handle, const std::wstring& named, const std::wstring& root) {
  const std::wstring path = backslashed(named);
  const std::wstring top = withoutTrailingSeparator(backslashed(root));
  if (path.size() <= top.size() || !sameName(path.substr(0, top.size()), top))
    throw error(ERROR_INVALID_PARAMETER);
  HANDLE opened = CreateFileW(top.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (opened == INVALID_HANDLE_VALUE) throwLastError();
  KernelHandle rootHandle(opened);
  std::wstring below = path.substr(top.size());
  if (below.front() != L'\\') below.insert(0, 1, L'\\');
  const std::wstring expected = withoutTrailingSeparator(finalPathOf(rootHandle.get())) + below;
  if (!sameName(finalPathOf(handle), withoutTrailingSeparator(expected)))
    throw error(kErrorReparsePointEncountered);
}

Dacl securityOf(HANDLE handle) {
  PACL acl = nullptr;
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  check(GetSecurityInfo(handle, SE_FILE_OBJECT,
                        DACL_SECURITY_INFORMATION | OWNER_SECURITY_INFORMATION, &owner, nullptr,
                        &acl, nullptr, &descriptor));
  LocalMemory owned(descriptor);
  return daclOf(descriptor, acl, owner);
}

std::wstring folderOf(const std::wstring& path) {
  const std::size_t cut = path.find_last_of(L"\\/");
  if (cut == std::wstring::npos) return L".";
  return cut <= 2 && path.size() > 1 && path[1] == L':' ? path.substr(0, 3) : path.substr(0, cut);
}

}  // namespace win32

std::optional<FileFacts> Win32Host::fileFacts(const std::wstring& path) {
  win32::KernelHandle entry = win32::openEntry(path, READ_CONTROL);
  if (!entry) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return std::nullopt;
    throw win32::error(code);
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(entry.get(), &info)) win32::throwLastError();
  FileFacts facts;
  facts.directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // Wine marks a link to a folder by name only, not on the handle.
  const DWORD byName = GetFileAttributesW(path.c_str());
  facts.reparsePoint = ((info.dwFileAttributes | (byName == INVALID_FILE_ATTRIBUTES ? 0 : byName)) &
                        FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  facts.finalPath = win32::finalPathOf(entry.get());
  facts.security = win32::securityOf(entry.get());
  return facts;
}

void Win32Host::setFileDacl(const std::wstring& path, const std::vector<Ace>& aces,
                            DaclProtection protection) {
  win32::KernelHandle entry = win32::openEntry(path, READ_CONTROL | WRITE_DAC);
  if (!entry) win32::throwLastError();
  if (win32::isReparsePoint(entry.get())) throw win32::error(kErrorReparsePointEncountered);
  // A link Wine does not mark as a reparse point still opens its target elsewhere.
  win32::requireBelow(entry.get(), path, win32::folderOf(path));
  win32::AclBuffer acl = win32::buildAcl(aces);
  win32::check(SetSecurityInfo(entry.get(), SE_FILE_OBJECT, win32::daclInformation(protection),
                               nullptr, nullptr, reinterpret_cast<PACL>(acl.data()), nullptr));
}

void Win32Host::createFolder(const std::wstring& path, const std::vector<Ace>& aces) {
  if (aces.empty()) {
    if (!CreateDirectoryW(path.c_str(), nullptr)) win32::throwLastError();
    return;
  }
  win32::AclBuffer acl = win32::buildAcl(aces);
  SECURITY_DESCRIPTOR descriptor{};
  if (!InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(&descriptor, TRUE, reinterpret_cast<PACL>(acl.data()), FALSE) ||
      !SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
    win32::throwLastError();
  SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
  if (!CreateDirectoryW(path.c_str(), &attributes)) win32::throwLastError();
}

std::wstring Win32Host::accountName(const std::wstring& sid) {
  win32::SidBytes bytes = win32::sidFromString(sid);
  wchar_t name[256], domain[256];
  DWORD nameLength = 256, domainLength = 256;
  SID_NAME_USE use{};
  if (!LookupAccountSidW(nullptr, bytes.data(), name, &nameLength, domain, &domainLength, &use))
    return sid;
  return domainLength ? std::wstring(domain) + L"\\" + name : std::wstring(name);
}

std::wstring Win32Host::currentUserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) win32::throwLastError();
  win32::KernelHandle owned(token);
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  if (!GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) win32::throwLastError();
  return win32::sidToString(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid);
}

}  // namespace platform
