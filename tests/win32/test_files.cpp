// Saving a file in one step through the seam: the new content replaces the old whole, a refused
// save leaves the old file as it was, and no temporary file is ever left in the folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "TestSupport.h"
#include "platform/WindowsHost.h"

namespace {

std::string readWhole(const std::wstring& file) {
  std::ifstream in(std::filesystem::path(file), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::wstring> namesIn(const std::wstring& folder) {
  std::set<std::wstring> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().wstring());
  return names;
}

void replace(const std::wstring& file, const std::string& bytes) {
  platform::host().replaceFile(std::filesystem::path(file), bytes);
}

TEST(FileReplace, WritesNewAndReplacesOldFilesWhole) {
  ScratchFolder folder;
  const std::wstring file = folder.path() + L"\\Settings.ini";
  const std::string large(3 << 20, 'x');  // several megabytes in one call
  for (const std::string& bytes : {std::string("[S]\r\nK=1\r\n"), large, std::string("short")}) {
    replace(file, bytes);
    EXPECT_EQ(readWhole(file), bytes);
    EXPECT_EQ(namesIn(folder.path()), std::set<std::wstring>{L"Settings.ini"});
  }
  replace(file, "");
  EXPECT_EQ(readWhole(file), "");
}

// Qt's file dialogs name files with forward slashes.
TEST(FileReplace, FileNamedWithForwardSlashesIsSaved) {
  ScratchFolder folder;
  std::wstring file = folder.path() + L"\\Report.pdf";
  std::replace(file.begin(), file.end(), L'\\', L'/');
  replace(file, "%PDF");
  EXPECT_EQ(readWhole(folder.path() + L"\\Report.pdf"), "%PDF");
}

TEST(FileReplace, RefusedSavesRaiseTheWindowsCodeAndLeaveTheFolderAsItWas) {
  ScratchFolder folder;
  const std::wstring readOnly = folder.writeFile(L"ReadOnly.ini", "[S]\r\nK=old\r\n");
  ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::wstring aFolder = folder.path() + L"\\Folder.ini";
  std::filesystem::create_directory(aFolder);
  const struct {
    std::wstring file;
    std::uint32_t code;
  } cases[] = {
      {readOnly, ERROR_ACCESS_DENIED},
      {aFolder, ERROR_ACCESS_DENIED},
      {folder.path() + L"\\Missing\\New.ini", ERROR_PATH_NOT_FOUND},
  };
  const std::set<std::wstring> before = namesIn(folder.path());
  for (const auto& c : cases) {
    EXPECT_EQ(osErrorCode([&] { replace(c.file, "new content"); }), c.code) << c.file;
    EXPECT_EQ(namesIn(folder.path()), before) << c.file;
  }
  EXPECT_EQ(readWhole(readOnly), "[S]\r\nK=old\r\n");
  EXPECT_TRUE(std::filesystem::is_directory(aFolder));
  SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
