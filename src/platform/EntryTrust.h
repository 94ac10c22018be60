#pragma once
// Whether a file or folder the elevated program relies on (its own folders, the programs it
// starts elevated) may be trusted: it must be itself, not a junction or link, be owned by
// SYSTEM, Administrators, TrustedInstaller or the program's own user, and let nobody else do
// more than allowed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/WindowsHost.h"

namespace platform {

struct EntryDistrust {
  bool link = false;                 // a reparse point, or it opens somewhere else
  std::wstring owner;                // an owner not trusted, by SID; empty when trusted
  std::vector<std::wstring> others;  // trustees an allowing entry grants more, by SID
  bool any() const { return link || !owner.empty() || !others.empty(); }
};

// facts as fileFacts read them; expectedFinalPath is where the entry should really be (compared
// without regard to case); user is the SID the program runs as.
EntryDistrust judgeEntry(const FileFacts& facts, const std::wstring& expectedFinalPath,
                         std::uint32_t othersMay, const std::wstring& user);

// The accounts' names for a message ("Everyone, BUILTIN\\Users"), as the host looks them up.
std::wstring accountNames(const std::vector<std::wstring>& sids);

// What one who may add files and folders but not remove the program's own may do.
inline constexpr std::uint32_t kAddEntriesRights = 0x116;

}  // namespace platform
