#include "system/FilePermissions.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/OsError.h"
#include "platform/WindowsHost.h"

namespace {
constexpr const wchar_t* kEveryone = L"S-1-1-0";  // world authority, sub-authority 0: any language
constexpr std::uint32_t kFullControl = 0x1F01FF;
constexpr std::uint32_t kReadAndExecute = 0x1200A9;
constexpr std::uint8_t kInheritToAll = platform::kObjectInheritAce | platform::kContainerInheritAce;

void grantEveryone(const std::wstring& entry, std::uint32_t mask) {
  auto& host = platform::host();
  // Unprotect first, so that the entry also takes its folder's inheritable entries.
  host.setNamedFileDacl(entry, host.namedFileDacl(entry).aces, platform::DaclProtection::Unprotect);
  auto aces = host.namedFileDacl(entry).aces;
  std::erase_if(aces, [](const platform::Ace& ace) { return ace.sid == kEveryone; });
  aces.push_back({platform::Ace::Allowed, kInheritToAll, mask, kEveryone});
  host.setNamedFileDacl(entry, aces, platform::DaclProtection::Unprotect);
}

// The Windows paths of every entry directly inside folder, hidden and system ones included;
// none when the folder cannot be listed.
std::optional<std::vector<std::wstring>> entriesOf(const std::wstring& folder) {
  auto& host = platform::host();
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

bool setFolderPermissions(const std::wstring& Folder, bool AllowWrite,
                          const std::function<void()>& AfterEachEntry) {
  const auto entries = entriesOf(Folder);
  if (!entries) return false;
  for (const auto& entry : *entries) {
    try {
      grantEveryone(entry, AllowWrite ? kFullControl : kReadAndExecute);
    } catch (const platform::OsError&) {
      // Locked, refused or without security: left unchanged.
    }
    if (AfterEachEntry) AfterEachEntry();
  }
  return true;
}
