#include "services/ServiceManagement.h"

#include "platform/OsError.h"
#include "platform/Utf.h"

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

std::vector<platform::ProcessEntry> matchingProcesses(
    const std::wstring& exeFileName, const std::vector<platform::ProcessEntry>& processes) {
  const std::wstring wanted = platform::upperCase(exeFileName);
  std::vector<platform::ProcessEntry> found;
  for (const auto& entry : processes) {
    if (matches(entry, wanted)) found.push_back(entry);
  }
  return found;
}

std::vector<platform::ProcessEntry> matchingProcesses(const std::wstring& exeFileName) {
  return matchingProcesses(exeFileName, platform::host().processSnapshot());
}

thread_local ProcessSnapshotScope* currentSnapshotScope = nullptr;
}  // namespace

ProcessSnapshotScope::ProcessSnapshotScope() : m_outer(currentSnapshotScope) {
  currentSnapshotScope = this;
}

ProcessSnapshotScope::~ProcessSnapshotScope() {
  currentSnapshotScope = m_outer;
}

void startServiceByName(const std::wstring& serviceName) {
  auto manager = platform::host().openServiceManager(platform::kScManagerAllAccess);
  openWithFullAccess(*manager, serviceName)->start();
}

void stopServiceByName(const std::wstring& serviceName) {
  auto manager = platform::host().openServiceManager(platform::kScManagerAllAccess);
  openWithFullAccess(*manager, serviceName)->control(platform::kServiceControlStop);
}

namespace {
constexpr std::uint32_t kQueryRights =
    platform::kServiceQueryConfig | platform::kServiceQueryStatus;

template <class Call>
auto withService(const std::wstring& serviceName, std::uint32_t access, Call call) {
  auto manager = platform::host().openServiceManager(platform::kScManagerConnect);
  auto service = manager->openService(serviceName, access);
  return call(*service);
}
}  // namespace

platform::ServiceStatus queryServiceStatusByName(const std::wstring& serviceName) {
  return withService(serviceName, kQueryRights,
                     [](auto& service) { return service.queryStatus(); });
}

platform::ServiceStartConfig serviceStartConfigOf(const std::wstring& serviceName) {
  return withService(serviceName, kQueryRights,
                     [](auto& service) { return service.startConfig(); });
}

void changeServiceStartConfig(const std::wstring& serviceName,
                              const platform::ServiceStartConfig& config) {
  withService(serviceName, platform::kServiceAllAccess,
              [&](auto& service) { service.changeStartConfig(config); });
}

platform::ServiceFailureActions serviceFailureActionsOf(const std::wstring& serviceName) {
  return withService(serviceName, kQueryRights,
                     [](auto& service) { return service.failureActions(); });
}

void changeServiceFailureActions(const std::wstring& serviceName,
                                 const platform::ServiceFailureActions& actions) {
  withService(serviceName, platform::kServiceAllAccess,
              [&](auto& service) { service.changeFailureActions(actions); });
}

bool isServiceInstalled(const std::wstring& serviceName) {
  auto manager = platform::host().openServiceManager(platform::kScManagerAllAccess);
  try {
    manager->openService(serviceName, platform::kServiceQueryStatus);
    return true;
  } catch (const platform::OsError&) {
    return false;  // any refusal, not only a missing service, counts as not installed
  }
}

std::optional<platform::ServiceStatus> installedServiceStatus(const std::wstring& serviceName) {
  return ServiceManagerSession().installedStatus(serviceName);
}

ServiceManagerSession::ServiceManagerSession()
    : m_manager(platform::host().openServiceManager(platform::kScManagerAllAccess)) {}

std::optional<platform::ServiceStatus> ServiceManagerSession::installedStatus(
    const std::wstring& serviceName) {
  std::unique_ptr<platform::ServiceHandle> service;
  try {
    service = m_manager->openService(serviceName, platform::kServiceQueryStatus);
  } catch (const platform::OsError&) {
    return std::nullopt;
  }
  try {
    return service->queryStatus();
  } catch (const platform::OsError&) {
    return platform::ServiceStatus{};
  }
}

platform::ServiceStartConfig ServiceManagerSession::startConfig(const std::wstring& serviceName) {
  return m_manager->openService(serviceName, kQueryRights)->startConfig();
}

platform::ServiceFailureActions ServiceManagerSession::failureActions(
    const std::wstring& serviceName) {
  return m_manager->openService(serviceName, kQueryRights)->failureActions();
}

bool isProcessRunning(const std::wstring& exeFileName) {
  try {
    ProcessSnapshotScope* scope = currentSnapshotScope;
    if (!scope) return !matchingProcesses(exeFileName).empty();
    if (!scope->m_processes) scope->m_processes = platform::host().processSnapshot();
    return !matchingProcesses(exeFileName, *scope->m_processes).empty();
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
      // Already gone or refused: ignored, the next one is tried.
    }
  }
}
