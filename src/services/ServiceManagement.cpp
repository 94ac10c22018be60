#include "services/ServiceManagement.h"

#include "platform/OsError.h"
#include "platform/Utf.h"

platform::ServiceStatus ServiceStatus;

namespace {
// Handles close on every path by going out of scope: the service before the manager.
std::unique_ptr<platform::ServiceHandle> openWithFullAccess(platform::ServiceManagerHandle& manager,
                                                            const std::wstring& serviceName) {
  return manager.openService(serviceName, platform::kServiceAllAccess);
}

// An entry matches on its file-name part or its whole name, compared in upper case.
bool matches(const platform::ProcessEntry& entry, const std::wstring& wanted) {
  const std::wstring& name = entry.exeFile;
  std::size_t cut = name.find_last_of(L"\\/");
  std::wstring filePart = cut == std::wstring::npos ? name : name.substr(cut + 1);
  return platform::upperCase(filePart) == wanted || platform::upperCase(name) == wanted;
}

std::vector<platform::ProcessEntry> matchingProcesses(const std::wstring& exeFileName) {
  const std::wstring wanted = platform::upperCase(exeFileName);
  std::vector<platform::ProcessEntry> found;
  for (const auto& entry : platform::host().processSnapshot()) {
    if (matches(entry, wanted)) found.push_back(entry);
  }
  return found;
}
}  // namespace

void StartServiceByName(const std::wstring& serviceName) {
  auto manager = platform::host().openServiceManager(platform::kScManagerAllAccess);
  openWithFullAccess(*manager, serviceName)->start();
}

void StopServiceByName(const std::wstring& serviceName) {
  auto manager = platform::host().openServiceManager(platform::kScManagerAllAccess);
  ServiceStatus = openWithFullAccess(*manager, serviceName)->control(platform::kServiceControlStop);
}

bool IsServiceInstalled(const std::wstring& serviceName) {
  auto manager = platform::host().openServiceManager(platform::kScManagerAllAccess);
  try {
    manager->openService(serviceName, platform::kServiceQueryStatus);
    return true;
  } catch (const platform::OsError&) {
    return false;  // any refusal, not only a missing service, counts as not installed
  }
}

bool IsProcessRunning(const std::wstring& exeFileName) {
  try {
    return !matchingProcesses(exeFileName).empty();
  } catch (const platform::OsError&) {
    return false;
  }
}

void TerminateProcessesByName(const std::wstring& exeFileName) {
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
      // Already gone or refused: ignored, the next one is tried.
    }
  }
}
