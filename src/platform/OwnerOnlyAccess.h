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

}  // namespace platform
