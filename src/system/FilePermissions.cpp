#include "system/FilePermissions.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/OsError.h"
#include "platform/Utf.h"
#include "platform/WindowsHost.h"

namespace {
constexpr const wchar_t* kEveryone = L"S-1-1-0";  // world authority, sub-authority 0: any language
constexpr std::uint32_t kFullControl = 0x1F01FF;
constexpr std::uint32_t kReadAndExecute = 0x1200A9;
constexpr std::uint8_t kInheritToAll = platform::kObjectInheritAce | platform::kContainerInheritAce;

// Changed on the entry's own handle, never through a junction or link: an entry that is one, or
// that is not where the folder's listing says (a link Wine does not mark), is left as it is.
void grantEveryone(const std::wstring& entry, const std::wstring& expectedFinalPath,
                   std::uint32_t mask) {
  auto& host = platform::host();
  const auto facts = host.fileFacts(entry);
  if (!facts || facts->reparsePoint ||
      !platform::sameTextIgnoringCase(facts->finalPath, expectedFinalPath))
    return;
  auto aces = facts->security.aces;
  std::erase_if(aces, [](const platform::Ace& ace) { return ace.sid == kEveryone; });
  aces.push_back({platform::Ace::Allowed, kInheritToAll, mask, kEveryone});
  // Unprotected, so that the entry also takes its folder's inheritable entries.
  host.setFileDacl(entry, aces, platform::DaclProtection::Unprotect);
}

// The Windows paths of every entry directly inside folder, hidden and system ones included;
// none when the folder cannot be listed or is itself a junction or link.
std::optional<std::vector<std::wstring>> entriesOf(const std::wstring& folder,
                                                   std::wstring& finalPath) {
  auto& host = platform::host();
  const auto facts = host.fileFacts(folder);
  if (!facts || facts->reparsePoint || !facts->directory) return std::nullopt;
  finalPath = facts->finalPath;
  std::error_code error;
  std::filesystem::directory_iterator listing(host.nativePath(folder), error);
  if (error) return std::nullopt;
  std::vector<std::wstring> entries;
  // A listing that breaks off keeps what it has read, as the system's own listing would.
  for (auto entry = begin(listing); !error && entry != end(listing); entry.increment(error))
    entries.push_back(host.windowsPath(entry->path()));
  return entries;
}
}  // namespace

bool setFolderPermissions(const std::wstring& folder, bool allowWrite,
                          const std::function<void()>& afterEachEntry) {
  std::wstring finalPath;
  std::optional<std::vector<std::wstring>> entries;
  try {
    entries = entriesOf(folder, finalPath);
  } catch (const platform::OsError&) {
  }
  if (!entries) return false;
  for (const auto& entry : *entries) {
    try {
      const std::wstring name = entry.substr(entry.find_last_of(L"\\/") + 1);
      grantEveryone(entry, finalPath + L"\\" + name, allowWrite ? kFullControl : kReadAndExecute);
    } catch (const platform::OsError&) {
      // Locked, refused or without security: left unchanged.
    }
    if (afterEachEntry) afterEachEntry();
  }
  return true;
}
