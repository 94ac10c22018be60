#include "SeamRoutines.h"

#include <algorithm>

#include "platform/OsError.h"
#include "platform/Utf.h"
#include "platform/WindowsHost.h"

namespace {
constexpr int kShowNormal = 1;
constexpr const wchar_t* kEveryone = L"S-1-1-0";
constexpr std::uint8_t kInheritToAll = platform::kObjectInheritAce | platform::kContainerInheritAce;

bool matches(const platform::ProcessEntry& entry, const std::wstring& wanted) {
  std::size_t cut = entry.exeFile.find_last_of(L"\\/");
  std::wstring filePart = cut == std::wstring::npos ? entry.exeFile : entry.exeFile.substr(cut + 1);
  return platform::upperCase(filePart) == wanted || platform::upperCase(entry.exeFile) == wanted;
}

std::vector<platform::ProcessEntry> matchingProcesses(const std::wstring& exeFileName) {
  const std::wstring wanted = platform::upperCase(exeFileName);
  std::vector<platform::ProcessEntry> found;
  for (const auto& entry : platform::host().processSnapshot())
    if (matches(entry, wanted)) found.push_back(entry);
  return found;
}
}  // namespace

void startServiceByName(const std::wstring& serviceName) {
  auto manager = platform::host().openServiceManager(platform::kScManagerAllAccess);
  manager->openService(serviceName, platform::kServiceAllAccess)->start();
}

void stopServiceByName(const std::wstring& serviceName) {
  auto manager = platform::host().openServiceManager(platform::kScManagerAllAccess);
  manager->openService(serviceName, platform::kServiceAllAccess)
      ->control(platform::kServiceControlStop);
}

bool isServiceInstalled(const std::wstring& serviceName) {
  auto manager = platform::host().openServiceManager(platform::kScManagerAllAccess);
  try {
    manager->openService(serviceName, platform::kServiceQueryStatus);
    return true;
  } catch (const platform::OsError&) {
    return false;
  }
}

bool isProcessRunning(const std::wstring& exeFileName) {
  try {
    return !matchingProcesses(exeFileName).empty();
  } catch (const platform::OsError&) {
    return false;
  }
}

void terminateProcessesByName(const std::wstring& exeFileName) {
  std::vector<platform::ProcessEntry> targets;
  try {
    targets = matchingProcesses(exeFileName);
  } catch (const platform::OsError&) {
    return;
  }
  for (const auto& entry : targets) {
    try {
      platform::host()
          .openProcess(platform::kProcessTerminate, false, entry.processId)
          ->terminate(0);
    } catch (const platform::OsError&) {
    }
  }
}

void runElevated(const std::wstring& program, const std::wstring& parameters) {
  platform::host().shellExecute(L"RunAs", program, parameters, L"", kShowNormal);
}

std::wstring getFileVersion(const std::wstring& fileName) {
  auto version = platform::host().fileVersion(fileName);
  if (!version) return L"0.0.0";
  return std::to_wstring(version->fileVersionMS >> 16) + L"." +
         std::to_wstring(version->fileVersionMS & 0xFFFF) + L"." +
         std::to_wstring(version->fileVersionLS >> 16);
}

void grantEveryone(const std::wstring& entry, std::uint32_t mask) {
  auto& host = platform::host();
  host.setNamedFileDacl(entry, host.namedFileDacl(entry).aces, platform::DaclProtection::Unprotect);
  auto aces = host.namedFileDacl(entry).aces;
  std::erase_if(aces, [](const platform::Ace& ace) { return ace.sid == kEveryone; });
  aces.push_back({platform::Ace::Allowed, kInheritToAll, mask, kEveryone});
  host.setNamedFileDacl(entry, aces, platform::DaclProtection::Unprotect);
}
