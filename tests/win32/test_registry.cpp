// The server's registry value, as the server settings dialog reads, writes and removes it.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/WindowsHost.h"

namespace {
const std::wstring kParameters = L"SYSTEM\\CurrentControlSet\\Services\\LanmanServer\\Parameters";
const std::wstring kValue = L"IRPStackSize";

std::unique_ptr<platform::RegistryKey> parameters() {
  return platform::host().openLocalMachineKey(kParameters, platform::kKeyAllAccess);
}

bool keyExists(const std::wstring& subKey) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

TEST(Registry, DwordValueIsWrittenReadAndDeleted) {
  EXPECT_FALSE(parameters()->readDword(kValue));
  parameters()->writeDword(kValue, 20);
  EXPECT_EQ(parameters()->readDword(kValue), 20u);
  parameters()->deleteValue(kValue);
  EXPECT_FALSE(parameters()->readDword(kValue));
  EXPECT_EQ(osErrorCode([] { parameters()->deleteValue(kValue); }), 2u);
}

TEST(Registry, MissingKeyRaisesAndIsNotCreated) {
  const std::wstring missing = L"SOFTWARE\\Norvalex Software\\No Such Key";
  EXPECT_EQ(
      osErrorCode([&] { platform::host().openLocalMachineKey(missing, platform::kKeyAllAccess); }),
      2u);
  EXPECT_FALSE(keyExists(missing));
}

TEST(Registry, ValueOfAnotherTypeIsRefusedNotMisread) {
  const wchar_t text[] = L"20";
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kParameters.c_str(), 0, KEY_SET_VALUE, &key), 0);
  RegSetValueExW(key, kValue.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
  RegCloseKey(key);
  EXPECT_EQ(osErrorCode([] { parameters()->readDword(kValue); }), DWORD(ERROR_UNSUPPORTED_TYPE));
  parameters()->deleteValue(kValue);
}
}  // namespace
