#include "platform/EntryTrust.h"

#include <algorithm>

#include "platform/Utf.h"

namespace platform {
namespace {

bool trustedOwner(const std::wstring& sid, const std::wstring& user) {
  return sid == kSidSystem || sid == kSidAdministrators || sid == kSidTrustedInstaller ||
         sid == user;
}

// Generic rights as the file system maps them.
std::uint32_t specificRights(std::uint32_t mask) {
  if (mask & kGenericAll) mask |= kFileFullControl;
  if (mask & kGenericWrite) mask |= 0x120116;
  if (mask & kGenericRead) mask |= 0x120089;
  return mask & ~(kGenericAll | kGenericWrite | kGenericRead);
}

}  // namespace

EntryDistrust judgeEntry(const FileFacts& facts, const std::wstring& expectedFinalPath,
                         std::uint32_t othersMay, const std::wstring& user) {
  EntryDistrust distrust;
  distrust.link = facts.reparsePoint || !sameTextIgnoringCase(facts.finalPath, expectedFinalPath);
  const Dacl& dacl = facts.security;
  const bool ownerTrusted = trustedOwner(dacl.owner, user);
  if (!ownerTrusted) distrust.owner = dacl.owner;
  for (const Ace& ace : dacl.aces) {
    if (ace.type != Ace::Allowed || (ace.flags & kInheritOnlyAce)) continue;
    if (trustedOwner(ace.sid, user) || ace.sid == kSidCreatorOwner ||
        (ace.sid == dacl.owner && ownerTrusted))
      continue;
    if (!(specificRights(ace.mask) & ~othersMay)) continue;
    if (std::find(distrust.others.begin(), distrust.others.end(), ace.sid) == distrust.others.end())
      distrust.others.push_back(ace.sid);
  }
  return distrust;
}

std::wstring accountNames(const std::vector<std::wstring>& sids) {
  std::wstring text;
  for (const std::wstring& sid : sids)
    text += (text.empty() ? L"" : L", ") + host().accountName(sid);
  return text;
}

}  // namespace platform
