// File security by name: the DACL as the seam's entries, trustees as SID strings.
#include <windows.h>
// aclapi.h and sddl.h need the definitions of windows.h first.
#include <aclapi.h>
#include <sddl.h>

#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Host.h"
#include "platform/win32/Win32SecurityData.h"

namespace platform {
namespace win32 {
namespace {
constexpr const wchar_t* kEveryone = L"S-1-1-0";

SidBytes copyOf(PSID sid) {
  SidBytes bytes(GetLengthSid(sid));
  if (!CopySid(DWORD(bytes.size()), bytes.data(), sid)) win32::throwLastError();
  return bytes;
}
}  // namespace

// Everyone is built from the world authority, so no account name (which differs by language)
// is ever looked up; other trustees come from their string form.
SidBytes sidFromString(const std::wstring& text) {
  PSID sid = nullptr;
  if (text == kEveryone) {
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &sid))
      win32::throwLastError();
    SidBytes bytes = copyOf(sid);
    FreeSid(sid);
    return bytes;
  }
  if (!ConvertStringSidToSidW(text.c_str(), &sid)) win32::throwLastError();
  win32::LocalMemory owned(sid);
  return copyOf(sid);
}

std::wstring sidToString(PSID sid) {
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(sid, &text)) win32::throwLastError();
  win32::LocalMemory owned(text);
  return text;
}

namespace {
// Allowed and denied entries share one layout: header, mask, then the SID.
Ace aceAt(PACL acl, DWORD index) {
  void* raw = nullptr;
  if (!GetAce(acl, index, &raw)) win32::throwLastError();
  auto* ace = static_cast<ACCESS_ALLOWED_ACE*>(raw);
  BYTE type = ace->Header.AceType;
  // Other kinds have no place among the seam's entries; writing the list back would drop them.
  if (type != ACCESS_ALLOWED_ACE_TYPE && type != ACCESS_DENIED_ACE_TYPE)
    throw win32::error(ERROR_NOT_SUPPORTED);
  return {type == ACCESS_ALLOWED_ACE_TYPE ? Ace::Allowed : Ace::Denied, ace->Header.AceFlags,
          ace->Mask, sidToString(&ace->SidStart)};
}

}  // namespace

SECURITY_INFORMATION daclInformation(DaclProtection protection) {
  switch (protection) {
    case DaclProtection::Protect:
      return DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION;
    case DaclProtection::Unprotect:
      return DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION;
    case DaclProtection::Keep:
      break;
  }
  return DACL_SECURITY_INFORMATION;
}

namespace {
void addAce(PACL acl, const Ace& ace, const SidBytes& sid) {
  PSID trustee = const_cast<BYTE*>(sid.data());
  BOOL added = ace.type == Ace::Allowed
                   ? AddAccessAllowedAceEx(acl, ACL_REVISION, ace.flags, ace.mask, trustee)
                   : AddAccessDeniedAceEx(acl, ACL_REVISION, ace.flags, ace.mask, trustee);
  if (!added) win32::throwLastError();
}
}  // namespace

Dacl daclOf(PSECURITY_DESCRIPTOR descriptor, PACL acl, PSID owner) {
  // No DACL (a file system without security) cannot be told apart from an empty list.
  if (!acl) throw win32::error(ERROR_NOT_SUPPORTED);
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (!GetSecurityDescriptorControl(descriptor, &control, &revision)) win32::throwLastError();
  Dacl dacl{{}, (control & SE_DACL_PROTECTED) != 0, owner ? sidToString(owner) : L""};
  for (DWORD i = 0; i < acl->AceCount; ++i) dacl.aces.push_back(aceAt(acl, i));
  return dacl;
}

// Inherited entries are left out: the system works them out again from the parent folder.
AclBuffer buildAcl(const std::vector<Ace>& aces) {
  std::vector<std::pair<const Ace*, SidBytes>> entries;
  DWORD size = sizeof(ACL);
  for (const auto& ace : aces) {
    if (ace.flags & kInheritedAce) continue;
    entries.emplace_back(&ace, sidFromString(ace.sid));
    size += DWORD(sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + entries.back().second.size());
  }
  AclBuffer buffer((size + sizeof(DWORD) - 1) / sizeof(DWORD));  // DWORD-aligned
  auto* acl = reinterpret_cast<PACL>(buffer.data());
  if (!InitializeAcl(acl, size, ACL_REVISION)) win32::throwLastError();
  for (const auto& [ace, sid] : entries) addAce(acl, *ace, sid);
  return buffer;
}

}  // namespace win32

Dacl Win32Host::namedFileDacl(const std::wstring& path) {
  PACL acl = nullptr;
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  win32::check(GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT,
                                     DACL_SECURITY_INFORMATION | OWNER_SECURITY_INFORMATION, &owner,
                                     nullptr, &acl, nullptr, &descriptor));
  win32::LocalMemory owned(descriptor);
  return win32::daclOf(descriptor, acl, owner);
}

void Win32Host::setNamedFileDacl(const std::wstring& path, const std::vector<Ace>& aces,
                                 DaclProtection protection) {
  win32::AclBuffer acl = win32::buildAcl(aces);
  win32::check(SetNamedSecurityInfoW(const_cast<wchar_t*>(path.c_str()), SE_FILE_OBJECT,
                                     win32::daclInformation(protection), nullptr, nullptr,
                                     reinterpret_cast<PACL>(acl.data()), nullptr));
}

}  // namespace platform
