// Giving Everyone access to the entries of a folder, with Windows' inheritance rules.
#include <gtest/gtest.h>

#include "support/TestMachine.h"
#include "system/FilePermissionsQt.h"

namespace {
using platform::Ace;
constexpr std::uint32_t kFull = 0x1F01FF, kReadExecute = 0x1200A9;
const std::wstring kEveryone = L"S-1-1-0";

std::vector<Ace> everyoneEntries(const std::wstring& path) {
  std::vector<Ace> found;
  for (const auto& ace : platform::host().namedFileDacl(path).aces)
    if (ace.sid == kEveryone) found.push_back(ace);
  return found;
}

class FolderPermissions : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.writeFile(L"C:\\Data\\a.dat", "a");
    machine.writeFile(L"C:\\Data\\.hidden", "h");
    machine.writeFile(L"C:\\Data\\Sub\\inner.dat", "i");
  }
  TestMachine machine;
};

TEST_F(FolderPermissions, EveryEntryInsideGetsOneExplicitEveryoneEntry) {
  EXPECT_TRUE(setFolderPermissions("C:\\Data", true));
  const Ace expected{Ace::Allowed, 3, kFull, kEveryone};
  for (const wchar_t* entry : {L"C:\\Data\\a.dat", L"C:\\Data\\.hidden", L"C:\\Data\\Sub"})
    EXPECT_EQ(everyoneEntries(entry), std::vector<Ace>{expected});
  EXPECT_TRUE(everyoneEntries(L"C:\\Data").empty());  // the folder itself is not changed
  // A file of a sub-folder is not visited; it gets access by inheritance only.
  EXPECT_EQ(everyoneEntries(L"C:\\Data\\Sub\\inner.dat"),
            std::vector<Ace>({{Ace::Allowed, platform::kInheritedAce, kFull, kEveryone}}));
}

TEST_F(FolderPermissions, DenyAndAllowEndAsOneAllowAndRerunChangesNothing) {
  auto& host = machine.host();
  host.setNamedFileDacl(L"C:\\Data\\a.dat",
                        {{Ace::Denied, 0, kFull, kEveryone},
                         {Ace::Allowed, 0, kReadExecute, kEveryone},
                         {Ace::Allowed, 0, kFull, L"S-1-5-32-544"}},
                        platform::DaclProtection::Protect);
  setFolderPermissions("C:\\Data\\", true);
  auto once = host.namedFileDacl(L"C:\\Data\\a.dat");
  EXPECT_FALSE(once.isProtected);
  EXPECT_EQ(everyoneEntries(L"C:\\Data\\a.dat"),
            std::vector<Ace>({{Ace::Allowed, 3, kFull, kEveryone}}));
  EXPECT_EQ(once.aces.front(), (Ace{Ace::Allowed, 0, kFull, L"S-1-5-32-544"}));  // others kept
  setFolderPermissions("C:\\Data", true);
  EXPECT_EQ(host.namedFileDacl(L"C:\\Data\\a.dat").aces, once.aces);
}

TEST_F(FolderPermissions, WithoutWriteFullControlBecomesReadAndExecute) {
  setFolderPermissions("C:\\Data", true);
  setFolderPermissions("C:\\Data", false);
  EXPECT_EQ(everyoneEntries(L"C:\\Data\\a.dat"),
            std::vector<Ace>({{Ace::Allowed, 3, kReadExecute, kEveryone}}));
}

TEST_F(FolderPermissions, MissingFolderChangesNothingAndSaysSo) {
  EXPECT_FALSE(setFolderPermissions("C:\\NoSuchFolder", true));
  EXPECT_FALSE(std::filesystem::exists(machine.folder() / "security.conf"));
}

// After a first press the user may change each entry: they make an empty sub-folder a junction
// to System32, or the administrator's Data folder is one. The next press changes neither target.
TEST_F(FolderPermissions, JunctionsAreSkippedAndTheirTargetsKeepTheirDacl) {
  auto& host = machine.host();
  host.createFolder(L"C:\\Data\\Empty", {});
  host.createFolder(L"C:\\Windows\\System32\\drivers", {});
  EXPECT_TRUE(setFolderPermissions("C:\\Data", true));
  host.actAsOtherUser(true);
  host.createLink(L"C:\\Data\\Empty", L"C:\\Windows\\System32");
  host.actAsOtherUser(false);
  host.createLink(L"C:\\Config", L"C:\\Windows\\System32");
  const auto before = host.namedFileDacl(L"C:\\Windows\\System32").aces;
  const auto drivers = host.namedFileDacl(L"C:\\Windows\\System32\\drivers").aces;
  EXPECT_TRUE(setFolderPermissions("C:\\Data", true));
  EXPECT_FALSE(setFolderPermissions("C:\\Config", true));
  EXPECT_EQ(host.namedFileDacl(L"C:\\Windows\\System32").aces, before);
  EXPECT_EQ(host.namedFileDacl(L"C:\\Windows\\System32\\drivers").aces, drivers);
  EXPECT_EQ(everyoneEntries(L"C:\\Data\\a.dat"),
            std::vector<Ace>({{Ace::Allowed, 3, kFull, kEveryone}}));
}

}  // namespace
