// HKEY_LOCAL_MACHINE keys and their REG_DWORD values.
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Host.h"

namespace platform {
namespace {
class Win32RegistryKey : public RegistryKey {
 public:
  explicit Win32RegistryKey(win32::KeyHandle key) : key_(std::move(key)) {}

  // A value of another type is refused (ERROR_UNSUPPORTED_TYPE), not read as a number.
  std::optional<std::uint32_t> readDword(const std::wstring& valueName) override {
    DWORD value = 0;
    DWORD size = sizeof value;
    LSTATUS status = RegGetValueW(key_.get(), nullptr, valueName.c_str(), RRF_RT_REG_DWORD, nullptr,
                                  &value, &size);
    if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
    win32::check(status);
    return value;
  }

  void writeDword(const std::wstring& valueName, std::uint32_t value) override {
    DWORD data = value;
    win32::check(RegSetValueExW(key_.get(), valueName.c_str(), 0, REG_DWORD,
                                reinterpret_cast<const BYTE*>(&data), sizeof data));
  }

  void deleteValue(const std::wstring& valueName) override {
    win32::check(RegDeleteValueW(key_.get(), valueName.c_str()));
  }

 private:
  win32::KeyHandle key_;
};
}  // namespace

std::unique_ptr<RegistryKey> Win32Host::openLocalMachineKey(const std::wstring& subKey,
                                                            std::uint32_t access) {
  HKEY key = nullptr;
  win32::check(RegOpenKeyExW(HKEY_LOCAL_MACHINE, subKey.c_str(), 0, access, &key));
  return std::make_unique<Win32RegistryKey>(win32::KeyHandle(key));
}

}  // namespace platform
