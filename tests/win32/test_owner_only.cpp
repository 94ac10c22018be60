// The owner-only check of the cipher key and secrets files on real file security. Wine maps
// file security onto Unix mode bits: it reports the owner, SYSTEM and Everyone, and keeps
// Everyone's read access from the mode even when a DACL without Everyone is set. So what it can
// show is the owner read, the owner and SYSTEM trusted, and Everyone's reading named; a file
// kept to its owner is covered by the unit tests of the check.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "platform/OwnerOnlyAccess.h"
#include "platform/WindowsHost.h"

namespace {
using platform::Ace;
constexpr const wchar_t* kEveryone = L"S-1-1-0";
constexpr std::uint32_t kFullControl = 0x1F01FF, kReadAndExecute = 0x1200A9;

TEST(OwnerOnlyFile, EveryoneReadingIsNamedAndTheOwnerIsNot) {
  ScratchFolder folder;
  const std::wstring file = folder.writeFile(L"cipher.key", std::string(40, 'A'));
  const std::wstring owner = platform::host().namedFileDacl(file).owner;
  ASSERT_EQ(owner.rfind(L"S-1-5-", 0), 0u) << "no owner read";

  platform::host().setNamedFileDacl(
      file, {{Ace::Allowed, 0, kFullControl, owner}, {Ace::Allowed, 0, kReadAndExecute, kEveryone}},
      platform::DaclProtection::Protect);
  const platform::Dacl dacl = platform::host().namedFileDacl(file);
  EXPECT_EQ(dacl.owner, owner);
  EXPECT_TRUE(std::any_of(dacl.aces.begin(), dacl.aces.end(),
                          [&](const Ace& ace) { return ace.sid == owner; }));
  EXPECT_EQ(platform::otherReaders(dacl), std::vector<std::wstring>{kEveryone});
}
}  // namespace
