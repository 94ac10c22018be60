// Windows failures become the one error type, with the system's text for their code.
#include <gtest/gtest.h>

#include "platform/win32/Win32Error.h"

namespace {
TEST(Win32Error, CarriesCodeAndSystemTextWithoutTrailingLineBreak) {
  platform::OsError error = platform::win32::error(ERROR_ACCESS_DENIED);
  EXPECT_EQ(error.code(), 5u);
  ASSERT_FALSE(error.systemText().empty());
  EXPECT_NE(error.systemText().back(), '\n');
  EXPECT_EQ(std::string(error.what()), "System Error.  Code: 5.\r\n" + error.systemText());
}

TEST(Win32Error, HresultsOfFacilityWin32BecomeTheirWin32Code) {
  const struct {
    HRESULT result;
    std::uint32_t code;
  } cases[] = {
      {HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), 5u},
      {HRESULT_FROM_WIN32(ERROR_SERVICE_DOES_NOT_EXIST), 1060u},
      {CO_E_CLASSSTRING, 0x800401F3u},
      {DISP_E_UNKNOWNNAME, 0x80020006u},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::win32::comError(c.result).code(), c.code) << std::hex << c.result;
}
}  // namespace
