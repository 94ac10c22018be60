// Paths through the seam: what the program stores or shows takes Windows' separators, whatever
// separators Qt or a file dialog handed in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/WindowsHost.h"

namespace {

TEST(WindowsPath, TakesWindowsSeparators) {
  const struct {
    std::wstring given, stored;
  } cases[] = {
      {L"C:/users/Public/review.template", L"C:\\users\\Public\\review.template"},
      {L"C:\\ProgramData/Norvalex Software/Ringlark 5\\cipher.key",
       L"C:\\ProgramData\\Norvalex Software\\Ringlark 5\\cipher.key"},
      {L"//server/share/Templates/SMS.template", L"\\\\server\\share\\Templates\\SMS.template"},
      {L"C:\\Ringlark5Server\\Ringlark5Server.ini", L"C:\\Ringlark5Server\\Ringlark5Server.ini"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::host().windowsPath(std::filesystem::path(c.given)), c.stored)
        << std::filesystem::path(c.given).string();
}

}  // namespace
