#pragma once
// Whether a file's DACL keeps it to its owner: besides the owner only SYSTEM and Administrators,
// who can take any file anyway, may read it.
#include <string>
#include <vector>

#include "platform/WindowsHost.h"

namespace platform {

// The trustees (SIDs) other than the owner, SYSTEM and Administrators whom an allowing entry
// lets read the object itself; empty when there are none. Deny entries are not weighed: a file
// is kept private by what it allows.
std::vector<std::wstring> otherReaders(const Dacl& dacl);

// Whether a secret's owner may be trusted with it: Administrators, SYSTEM or the (elevated)
// user the program runs as.
bool trustedSecretOwner(const std::wstring& owner, const std::wstring& user);
// The trustees other than those, the owner and OWNER RIGHTS whom an allowing entry lets read,
// write or delete the object, or change its DACL or owner; each named once.
std::vector<std::wstring> otherAccessors(const Dacl& dacl, const std::wstring& user);

}  // namespace platform
