// The program's folders and files on real file security: a folder made with its protected DACL
// and read back on its handle, and links refused. Wine 8 makes no junction itself; a Unix
// symbolic link inside the prefix stands for one. run-under-wine.sh lays such links in
// C:\rl-links (see there); without them those tests are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "TestSupport.h"
#include "platform/WindowsHost.h"
#include "platform/win32/Win32Host.h"

namespace {
using platform::Ace;
const std::wstring kLinks = L"C:\\rl-links";

std::string readWhole(const std::wstring& file) {
  std::ifstream in(std::filesystem::path(file), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool sameName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) ==
         CSTR_EQUAL;
}

TEST(ProgramFolder, IsMadeWithItsDaclAndReadBackOnTheHandle) {
  ScratchFolder folder;
  const std::wstring path = folder.path() + L"\\Ringlark 5";
  const std::vector<Ace> aces = {
      {Ace::Allowed, 3, platform::kFileFullControl, platform::kSidSystem},
      {Ace::Allowed, 3, platform::kFileFullControl, platform::kSidAdministrators},
      {Ace::Allowed, 3, platform::kFileReadAndExecute, platform::kSidUsers}};
  platform::host().createFolder(path, aces);
  EXPECT_EQ(osErrorCode([&] { platform::host().createFolder(path, aces); }), 183u);
  const auto facts = platform::host().fileFacts(path);
  ASSERT_TRUE(facts);
  EXPECT_TRUE(facts->directory);
  EXPECT_FALSE(facts->reparsePoint);
  EXPECT_TRUE(sameName(facts->finalPath, path)) << facts->finalPath;
  // Wine keeps no DACL: it maps the one given onto mode bits (nobody but the owner) and reads
  // back the owner (the user, whom the program takes as an administrator) and SYSTEM, each with
  // full control, and nobody else.
  EXPECT_EQ(facts->security.owner, platform::host().currentUserSid());
  for (const Ace& ace : facts->security.aces)
    EXPECT_TRUE(ace.sid == facts->security.owner || ace.sid == platform::kSidSystem) << ace.sid;
  EXPECT_FALSE(platform::host().fileFacts(folder.path() + L"\\Missing"));
}

TEST(ProgramFiles, OwnerOnlyFileIsWrittenWithItsDaclFromTheStart) {
  ScratchFolder folder;
  const std::wstring file = folder.path() + L"\\cipher.key";
  platform::host().replaceFile(std::filesystem::path(file), "KEY", {},
                               platform::NewFileAccess::OwnerOnly);
  EXPECT_EQ(readWhole(file), "KEY");
  platform::Dacl seen;
  const auto bytes = platform::host().readFile(std::filesystem::path(file), folder.path(), 100,
                                               [&](const platform::Dacl& dacl) { seen = dacl; });
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, "KEY");
  EXPECT_EQ(seen.owner, platform::host().currentUserSid());
  for (const Ace& ace : seen.aces)
    EXPECT_TRUE(ace.sid == seen.owner || ace.sid == platform::kSidSystem) << ace.sid;
}

class Links : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory(kLinks + L"\\Real"))
      GTEST_SKIP() << "no links laid in the prefix";
  }
  std::uint32_t readCode(const std::wstring& file) {
    return osErrorCode(
        [&] { platform::host().readFile(std::filesystem::path(file), kLinks, 1000); });
  }
};

TEST_F(Links, WhatWineShowsOfALinkToAFolderAndToAFile) {
  const auto folder = platform::host().fileFacts(kLinks + L"\\FolderLink");
  ASSERT_TRUE(folder);
  EXPECT_TRUE(folder->reparsePoint) << "Wine marks a link to a folder by name (0x410)";
  EXPECT_TRUE(sameName(folder->finalPath, kLinks + L"\\Real")) << folder->finalPath;
  const auto file = platform::host().fileFacts(kLinks + L"\\FileLink.ini");
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->reparsePoint) << "Wine does not mark a link to a file";
  EXPECT_TRUE(sameName(file->finalPath, kLinks + L"\\Real\\target.ini")) << file->finalPath;
}

TEST_F(Links, ReadsSavesAndDaclChangesThroughALinkAreRefused) {
  const std::string before = readWhole(kLinks + L"\\Real\\target.ini");
  EXPECT_EQ(readCode(kLinks + L"\\FileLink.ini"), 4395u);
  EXPECT_EQ(readCode(kLinks + L"\\FolderLink\\target.ini"), 4395u);
  EXPECT_EQ(readCode(kLinks + L"\\Real\\target.ini"), 0u) << "the real path is read";
  for (const std::wstring& file : {kLinks + L"\\FileLink.ini", kLinks + L"\\FolderLink\\new.ini"})
    EXPECT_EQ(osErrorCode([&] {
                platform::host().replaceFile(std::filesystem::path(file), "planted", kLinks);
              }),
              4395u)
        << file;
  EXPECT_EQ(osErrorCode([&] {
              platform::host().setFileDacl(kLinks + L"\\FolderLink", {},
                                           platform::DaclProtection::Unprotect);
            }),
            4395u);
  EXPECT_EQ(readWhole(kLinks + L"\\Real\\target.ini"), before);
  EXPECT_FALSE(std::filesystem::exists(kLinks + L"\\Real\\new.ini"));
}

}  // namespace

namespace {
// The start-up of the program: libraries from System32 only, never from the current folder.
TEST(StartUp, LibrariesAreLookedForInSystem32Only) {
  platform::Win32Host::restrictSearchPaths();
  wchar_t dllFolder[MAX_PATH] = L"unset";
  EXPECT_EQ(GetDllDirectoryW(MAX_PATH, dllFolder), 0u);
  EXPECT_EQ(std::wstring(dllFolder), L"") << "the current folder is out of the search";
  EXPECT_EQ(LoadLibraryExW(L"NoSuchLibrary.dll", nullptr, 0), nullptr);
  EXPECT_NE(LoadLibraryExW(L"version.dll", nullptr, 0), nullptr) << "System32's are found";
}
}  // namespace
