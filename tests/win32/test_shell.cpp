// Version resources, shell folders, the temporary path and the locale, as the shared routines
// ask for them.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Utf.h"
#include "platform/WindowsHost.h"
#include "system/ShellRoutines.h"

namespace {
constexpr std::uint32_t kMaxPath = 260;  // the routines' buffer, in characters
constexpr int kCsidlCommonDocuments = 46;

bool isFolder(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool endsWithIgnoringCase(const std::wstring& text, const std::wstring& tail) {
  return text.size() >= tail.size() &&
         platform::sameTextIgnoringCase(text.substr(text.size() - tail.size()), tail);
}

TEST(FileVersion, ShowsMajorMinorReleaseOrZerosWithoutResource) {
  ScratchFolder folder;
  const struct {
    std::wstring file;
    const wchar_t* expected;
  } cases[] = {
      {besideTests(L"Ringlark5Server.exe"), L"5.2.31"},
      {besideTests(L"Courierbay6.exe"), L"6.3.2"},
      {folder.writeFile(L"plain.exe", "MZ no resources here"), L"0.0.0"},
      {folder.path() + L"\\missing.exe", L"0.0.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(getFileVersion(c.file), c.expected) << c.file;
}

TEST(FileVersion, CarriesTheBuildNumberInTheLeastSignificantHalf) {
  auto version = platform::host().fileVersion(besideTests(L"Ringlark5Server.exe"));
  ASSERT_TRUE(version);
  EXPECT_EQ(version->fileVersionMS, 0x00050002u);
  EXPECT_EQ(version->fileVersionLS, 0x001F0007u);
}

TEST(SpecialFolder, CommonDocumentsIsTheExistingPublicDocumentsFolder) {
  auto documents = platform::host().specialFolderPath(kCsidlCommonDocuments);
  ASSERT_TRUE(documents);
  EXPECT_TRUE(endsWithIgnoringCase(*documents, L"\\Public\\Documents")) << *documents;
  EXPECT_TRUE(isFolder(*documents));
  EXPECT_FALSE(platform::host().specialFolderPath(0x7FFF)) << "no such folder number";
}

TEST(TempPath, FillsOnlyWhenThePathFitsTheBuffer) {
  std::wstring path;
  std::uint32_t length = platform::host().tempPath(kMaxPath, path);
  ASSERT_GT(length, 0u);
  ASSERT_LT(length, kMaxPath);
  EXPECT_EQ(path.size(), length);
  EXPECT_EQ(path.back(), L'\\');
  EXPECT_TRUE(isFolder(path));

  std::wstring untouched = L"untouched";
  EXPECT_EQ(platform::host().tempPath(length, untouched), length + 1) << "terminator counted";
  EXPECT_EQ(untouched, L"untouched");
}

// Windows reports the size it needs; Wine refuses a temporary path this long outright (0).
// Either way nothing is filled in.
TEST(TempPath, LongerThanTheBufferFillsNothing) {
  wchar_t saved[kMaxPath] = {};
  DWORD savedLength = GetEnvironmentVariableW(L"TMP", saved, kMaxPath);
  std::wstring longPath = L"C:\\" + std::wstring(300, L'x') + L"\\";
  SetEnvironmentVariableW(L"TMP", longPath.c_str());
  std::wstring untouched = L"untouched";
  std::uint32_t reported = platform::host().tempPath(kMaxPath, untouched);
  SetEnvironmentVariableW(L"TMP", savedLength ? saved : nullptr);
  EXPECT_TRUE(reported == 0 || reported > kMaxPath) << reported;
  EXPECT_EQ(untouched, L"untouched");
}

TEST(Locale, EnglishUnitedStatesGivesItsLongTimePictureDesignatorsAndCodePage) {
  EXPECT_EQ(platform::host().longTimeFormat(), L"h:mm:ss tt");
  EXPECT_EQ(platform::host().timeDesignators().am, L"AM");
  EXPECT_EQ(platform::host().timeDesignators().pm, L"PM");
  EXPECT_EQ(platform::host().ansiCodePage(), 1252u);
}
}  // namespace
