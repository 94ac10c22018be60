// File security by name, as the folder permissions routine changes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TestSupport.h"
#include "platform/WindowsHost.h"
#include "system/FilePermissions.h"

namespace {
using platform::Ace;
constexpr const wchar_t* kEveryone = L"S-1-1-0";
constexpr const wchar_t* kAdministrators = L"S-1-5-32-544";
constexpr std::uint32_t kFullControl = 0x1F01FF, kReadAndExecute = 0x1200A9;
constexpr std::uint32_t kModeBitRights =
    FILE_GENERIC_READ | FILE_GENERIC_WRITE | FILE_GENERIC_EXECUTE;

std::vector<Ace> everyoneEntries(const std::wstring& path) {
  auto aces = platform::host().namedFileDacl(path).aces;
  std::erase_if(aces, [](const Ace& ace) { return ace.sid != kEveryone; });
  return aces;
}

// Wine maps file security onto Unix mode bits: it keeps no deny entries, no inheritance flags
// and no protection, and only the rights that mode bits carry. Those rights are checked here;
// the rest is covered by the simulated machine's tests.
TEST(FolderPermissions, EveryoneEntriesOfEachEntryAreReplacedByOneAllowEntry) {
  ScratchFolder folder;
  const std::wstring file = folder.writeFile(L"Ringlark5Server.ini", "[Server]\r\n");
  const std::wstring hidden = folder.writeFile(L"Hidden.dat", "h");
  ASSERT_TRUE(SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
  std::filesystem::create_directory(folder.path() + L"\\Templates");
  platform::host().setNamedFileDacl(file,
                                    {{Ace::Denied, 0, kFullControl, kEveryone},
                                     {Ace::Allowed, 0, kFullControl, kAdministrators},
                                     {Ace::Allowed, 0, kReadAndExecute, kEveryone}},
                                    platform::DaclProtection::Protect);
  for (std::uint32_t mask : {kFullControl, kReadAndExecute}) {
    int visited = 0;
    ASSERT_TRUE(setFolderPermissions(folder.path(), mask == kFullControl, [&] { ++visited; }));
    EXPECT_EQ(visited, 3) << "the file, the hidden file and the sub-folder";
    for (const std::wstring& entry : {file, hidden}) {
      auto everyone = everyoneEntries(entry);
      ASSERT_EQ(everyone.size(), 1u) << entry;
      EXPECT_EQ(everyone[0].type, Ace::Allowed);
      EXPECT_EQ(everyone[0].mask & kModeBitRights, mask & kModeBitRights) << std::hex << mask;
    }
  }
  SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FolderPermissions, FolderThatCannotBeListedIsReportedAndNothingIsVisited) {
  ScratchFolder folder;
  const std::wstring file = folder.writeFile(L"NotAFolder.ini", "");
  for (const std::wstring& path : {folder.path() + L"\\Missing", file}) {
    int visited = 0;
    EXPECT_FALSE(setFolderPermissions(path, true, [&] { ++visited; })) << path;
    EXPECT_EQ(visited, 0);
  }
}

TEST(FileSecurity, MissingFileRaises) {
  ScratchFolder folder;
  EXPECT_EQ(osErrorCode([&] { platform::host().namedFileDacl(folder.path() + L"\\missing.ini"); }),
            2u);
}
}  // namespace
