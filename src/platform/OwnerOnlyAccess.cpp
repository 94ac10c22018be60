#include "platform/OwnerOnlyAccess.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {
namespace {
// FILE_READ_DATA, GENERIC_ALL, GENERIC_READ, MAXIMUM_ALLOWED: each lets the data be read.
constexpr std::uint32_t kReadRights = 0x1 | 0x10000000 | 0x80000000 | 0x02000000;

// SYSTEM, Administrators and OWNER RIGHTS (the owner, whoever it is).
constexpr std::array<const wchar_t*, 3> kTrusted = {L"S-1-5-18", L"S-1-5-32-544", L"S-1-3-4"};

bool trusted(const std::wstring& sid, const std::wstring& owner) {
  return sid == owner || std::find(kTrusted.begin(), kTrusted.end(), sid) != kTrusted.end();
}
// Write and append data, DELETE, WRITE_DAC, WRITE_OWNER and GENERIC_WRITE: each changes the
// file or who may have it.
constexpr std::uint32_t kChangeRights = 0x2 | 0x4 | 0x10000 | 0x40000 | 0x80000 | 0x40000000;

void addOnce(std::vector<std::wstring>& trustees, const std::wstring& sid) {
  if (std::find(trustees.begin(), trustees.end(), sid) == trustees.end()) trustees.push_back(sid);
}
}  // namespace

bool trustedSecretOwner(const std::wstring& owner, const std::wstring& user) {
  return owner == kSidAdministrators || owner == kSidSystem || owner == user;
}

std::vector<std::wstring> otherAccessors(const Dacl& dacl, const std::wstring& user) {
  std::vector<std::wstring> others;
  for (const Ace& ace : dacl.aces) {
    const bool applies = ace.type == Ace::Allowed && !(ace.flags & kInheritOnlyAce);
    if (!applies || !(ace.mask & (kReadRights | kChangeRights))) continue;
    if (trusted(ace.sid, dacl.owner) || ace.sid == user) continue;
    addOnce(others, ace.sid);
  }
  return others;
}

std::vector<std::wstring> otherReaders(const Dacl& dacl) {
  std::vector<std::wstring> readers;
  for (const Ace& ace : dacl.aces) {
    const bool applies = ace.type == Ace::Allowed && !(ace.flags & kInheritOnlyAce);
    if (!applies || !(ace.mask & kReadRights) || trusted(ace.sid, dacl.owner)) continue;
    if (std::find(readers.begin(), readers.end(), ace.sid) == readers.end())
      readers.push_back(ace.sid);
  }
  return readers;
}

}  // namespace platform
