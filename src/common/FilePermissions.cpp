#include "common/FilePermissions.h"

#include <QCoreApplication>
#include <QDir>

#include "common/CommonMethods.h"
#include "common/WideText.h"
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
}  // namespace

bool SetFolderPermissions(const QString& Folder, bool AllowWrite) {
  const QString folder = IncludeTrailingPathDelimiter(Folder);
  QDir listing(QString::fromStdString(platform::host().nativePath(wide(folder)).string()));
  if (!listing.exists() || !listing.isReadable()) return false;
  const auto entries = listing.entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
  for (const QString& name : entries) {
    try {
      grantEveryone(wide(folder + name), AllowWrite ? kFullControl : kReadAndExecute);
    } catch (const platform::OsError&) {
      // Locked, refused or without security: left unchanged.
    }
    QCoreApplication::processEvents();
  }
  return true;
}
