#pragma once
// Security descriptors and the seam's entries, both ways; shared by the calls by name and those
// on handles.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/WindowsHost.h"

namespace platform::win32 {

using SidBytes = std::vector<BYTE>;
using AclBuffer = std::vector<DWORD>;  // an ACL, DWORD-aligned

SidBytes sidFromString(const std::wstring& text);
std::wstring sidToString(PSID sid);
Dacl daclOf(PSECURITY_DESCRIPTOR descriptor, PACL acl, PSID owner);
// The explicit entries as an ACL (inherited ones are the system's to work out).
AclBuffer buildAcl(const std::vector<Ace>& aces);
SECURITY_INFORMATION daclInformation(DaclProtection protection);

}  // namespace platform::win32
