// Whether a Windows file's DACL keeps it to its owner, as the cipher key and secrets files must.
#include <gtest/gtest.h>

#include "platform/OwnerOnlyAccess.h"

namespace {
using platform::Ace;
constexpr const wchar_t* kOwner = L"S-1-5-21-1004336348-1177238915-682003330-1001";
constexpr const wchar_t* kUsers = L"S-1-5-32-545";
constexpr const wchar_t* kEveryone = L"S-1-1-0";
constexpr std::uint32_t kFullControl = 0x1F01FF, kRead = 0x120089, kGenericRead = 0x80000000,
                        kWriteOnly = 0x120116;

platform::Dacl privateDacl(std::vector<Ace> extra) {
  platform::Dacl dacl{{{Ace::Allowed, 0, kFullControl, kOwner},
                       {Ace::Allowed, platform::kInheritedAce, kFullControl, L"S-1-5-18"},
                       {Ace::Allowed, 0, kFullControl, L"S-1-5-32-544"},
                       {Ace::Allowed, 0, kRead, L"S-1-3-4"}},
                      true,
                      kOwner};
  dacl.aces.insert(dacl.aces.end(), extra.begin(), extra.end());
  return dacl;
}

TEST(OwnerOnlyAccess, OwnerSystemAndAdministratorsAreNoOtherReaders) {
  EXPECT_TRUE(platform::otherReaders(privateDacl({})).empty());
}

TEST(OwnerOnlyAccess, EntriesThatLetOthersReadTheFileItself) {
  struct Case {
    Ace extra;
    bool reads;
  } cases[] = {
      {{Ace::Allowed, 0, kRead, kUsers}, true},
      {{Ace::Allowed, platform::kInheritedAce, kGenericRead, kEveryone}, true},
      {{Ace::Allowed, 0, kFullControl, kUsers}, true},
      {{Ace::Allowed, 0, 0x10000000 /* GENERIC_ALL */, kUsers}, true},
      {{Ace::Allowed, 0, kWriteOnly, kUsers}, false},
      {{Ace::Denied, 0, kRead, kEveryone}, false},
      // Inherit-only entries are for the objects a folder holds, not the folder itself.
      {{Ace::Allowed, platform::kInheritOnlyAce | platform::kObjectInheritAce, kRead, kUsers},
       false},
  };
  for (const Case& c : cases) {
    const auto readers = platform::otherReaders(privateDacl({c.extra}));
    EXPECT_EQ(readers,
              c.reads ? std::vector<std::wstring>{c.extra.sid} : std::vector<std::wstring>{})
        << std::hex << c.extra.mask << " flags " << int(c.extra.flags);
  }
}

TEST(OwnerOnlyAccess, EachOtherReaderIsNamedOnce) {
  const auto readers =
      platform::otherReaders(privateDacl({{Ace::Allowed, 0, kRead, kUsers},
                                          {Ace::Allowed, 0, kRead, kEveryone},
                                          {Ace::Allowed, 0, kGenericRead, kUsers}}));
  EXPECT_EQ(readers, (std::vector<std::wstring>{kUsers, kEveryone}));
}

// A DACL read without its owner (the simulated machine keeps none) trusts no user account.
TEST(OwnerOnlyAccess, WithoutAnOwnerTheUserEntryIsAnotherReader) {
  platform::Dacl dacl = privateDacl({});
  dacl.owner.clear();
  EXPECT_EQ(platform::otherReaders(dacl), std::vector<std::wstring>{kOwner});
}
}  // namespace
