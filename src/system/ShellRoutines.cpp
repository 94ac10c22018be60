#include "system/ShellRoutines.h"

#include "platform/WindowsHost.h"

namespace {
constexpr int kShowNormal = 1;
}  // namespace

std::wstring getFileVersion(const std::wstring& fileName) {
  auto version = platform::host().fileVersion(fileName);
  if (!version) return L"0.0.0";
  return std::to_wstring(version->fileVersionMS >> 16) + L'.' +
         std::to_wstring(version->fileVersionMS & 0xFFFF) + L'.' +
         std::to_wstring(version->fileVersionLS >> 16);
}

void runElevated(const std::wstring& program, const std::wstring& parameters) {
  platform::host().shellExecute(L"RunAs", program, parameters, L"", kShowNormal);
}
