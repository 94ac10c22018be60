// The service control manager: the manager and each service behind their own handles.
#include <algorithm>
#include <vector>

#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Host.h"

namespace platform {
namespace {
// SERVICE_STATUS and SERVICE_STATUS_PROCESS share these members.
template <class Status>
ServiceStatus fromWindows(const Status& s) {
  return {s.dwServiceType,
          s.dwCurrentState,
          s.dwControlsAccepted,
          s.dwWin32ExitCode,
          s.dwServiceSpecificExitCode,
          s.dwCheckPoint,
          s.dwWaitHint};
}

win32::ScHandle checked(SC_HANDLE handle) {
  if (!handle) win32::throwLastError();
  return win32::ScHandle(handle);
}

void check(BOOL done) {
  if (!done) win32::throwLastError();
}

// A variable-size answer: asked once for its size, then into a buffer of that size.
template <class Query>
std::vector<BYTE> variableSize(Query query) {
  DWORD needed = 0;
  if (!query(nullptr, 0, &needed) && GetLastError() != ERROR_INSUFFICIENT_BUFFER)
    win32::throwLastError();
  std::vector<BYTE> buffer(needed);
  check(query(buffer.data(), needed, &needed));
  return buffer;
}

class Win32Service : public ServiceHandle {
 public:
  explicit Win32Service(win32::ScHandle handle) : handle_(std::move(handle)) {}

  void start() override {
    if (!StartServiceW(handle_.get(), 0, nullptr)) win32::throwLastError();
  }

  ServiceStatus control(std::uint32_t controlCode) override {
    SERVICE_STATUS status{};
    if (!ControlService(handle_.get(), controlCode, &status)) win32::throwLastError();
    return fromWindows(status);
  }

  ServiceStatus queryStatus() override {
    SERVICE_STATUS_PROCESS process{};
    DWORD needed = 0;
    check(QueryServiceStatusEx(handle_.get(), SC_STATUS_PROCESS_INFO,
                               reinterpret_cast<BYTE*>(&process), sizeof process, &needed));
    ServiceStatus status = fromWindows(process);
    status.processId = process.dwProcessId;
    return status;
  }

  ServiceStartConfig startConfig() override {
    const auto buffer = variableSize([&](BYTE* data, DWORD size, DWORD* needed) {
      return QueryServiceConfigW(handle_.get(), reinterpret_cast<QUERY_SERVICE_CONFIGW*>(data),
                                 size, needed);
    });
    ServiceStartConfig config;
    config.startType = reinterpret_cast<const QUERY_SERVICE_CONFIGW*>(buffer.data())->dwStartType;
    SERVICE_DELAYED_AUTO_START_INFO delayed{};
    DWORD needed = 0;
    if (levelKnown(QueryServiceConfig2W(handle_.get(), SERVICE_CONFIG_DELAYED_AUTO_START_INFO,
                                        reinterpret_cast<BYTE*>(&delayed), sizeof delayed,
                                        &needed)))
      config.delayedAutoStart = delayed.fDelayedAutostart;
    return config;
  }

  // Windows takes the delayed flag only beside an automatic start: it is cleared while the
  // service still starts automatically, and set once it does.
  void changeStartConfig(const ServiceStartConfig& config) override {
    if (config.startType != SERVICE_AUTO_START && startConfig().delayedAutoStart) setDelayed(false);
    check(ChangeServiceConfigW(handle_.get(), SERVICE_NO_CHANGE, config.startType,
                               SERVICE_NO_CHANGE, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr));
    if (config.startType == SERVICE_AUTO_START) setDelayed(config.delayedAutoStart);
  }

  ServiceFailureActions failureActions() override {
    const auto buffer = variableSize([&](BYTE* data, DWORD size, DWORD* needed) {
      return QueryServiceConfig2W(handle_.get(), SERVICE_CONFIG_FAILURE_ACTIONS, data, size,
                                  needed);
    });
    const auto* windows = reinterpret_cast<const SERVICE_FAILURE_ACTIONSW*>(buffer.data());
    ServiceFailureActions actions;
    actions.resetPeriodSeconds = windows->dwResetPeriod;
    for (DWORD i = 0; i < windows->cActions; ++i)
      actions.actions.push_back(
          {DWORD(windows->lpsaActions[i].Type), windows->lpsaActions[i].Delay});
    SERVICE_FAILURE_ACTIONS_FLAG flag{};
    DWORD needed = 0;
    if (levelKnown(QueryServiceConfig2W(handle_.get(), SERVICE_CONFIG_FAILURE_ACTIONS_FLAG,
                                        reinterpret_cast<BYTE*>(&flag), sizeof flag, &needed)))
      actions.onNonCrashFailures = flag.fFailureActionsOnNonCrashFailures;
    return actions;
  }

  // No actions are given as an empty array, not a null one (which would leave them unchanged).
  void changeFailureActions(const ServiceFailureActions& actions) override {
    std::vector<SC_ACTION> windowsActions(std::max<std::size_t>(actions.actions.size(), 1));
    for (std::size_t i = 0; i < actions.actions.size(); ++i)
      windowsActions[i] = {SC_ACTION_TYPE(actions.actions[i].type),
                           actions.actions[i].delayMilliseconds};
    SERVICE_FAILURE_ACTIONSW windows{};
    windows.dwResetPeriod = actions.resetPeriodSeconds;
    windows.cActions = DWORD(actions.actions.size());
    windows.lpsaActions = windowsActions.data();
    check(ChangeServiceConfig2W(handle_.get(), SERVICE_CONFIG_FAILURE_ACTIONS, &windows));
    SERVICE_FAILURE_ACTIONS_FLAG flag{actions.onNonCrashFailures};
    levelKnown(ChangeServiceConfig2W(handle_.get(), SERVICE_CONFIG_FAILURE_ACTIONS_FLAG, &flag));
  }

 private:
  // A manager without delayed starts (Wine's answers ERROR_INVALID_LEVEL) has none to clear.
  void setDelayed(bool delayed) {
    SERVICE_DELAYED_AUTO_START_INFO info{delayed};
    const BOOL done =
        ChangeServiceConfig2W(handle_.get(), SERVICE_CONFIG_DELAYED_AUTO_START_INFO, &info);
    if (delayed)
      check(done);
    else
      levelKnown(done);
  }

  // For the flags a manager may not know (Wine's answers ERROR_INVALID_LEVEL): they stay at
  // their default, off; any other refusal raises. False when the level is unknown.
  static bool levelKnown(BOOL done) {
    if (done) return true;
    if (GetLastError() != ERROR_INVALID_LEVEL) win32::throwLastError();
    return false;
  }

  win32::ScHandle handle_;
};

class Win32ServiceManager : public ServiceManagerHandle {
 public:
  explicit Win32ServiceManager(win32::ScHandle handle) : handle_(std::move(handle)) {}

  std::unique_ptr<ServiceHandle> openService(const std::wstring& name,
                                             std::uint32_t access) override {
    return std::make_unique<Win32Service>(
        checked(OpenServiceW(handle_.get(), name.c_str(), access)));
  }

 private:
  win32::ScHandle handle_;
};
}  // namespace

std::unique_ptr<ServiceManagerHandle> Win32Host::openServiceManager(std::uint32_t access) {
  // No machine and no database name: the local machine's active database.
  return std::make_unique<Win32ServiceManager>(checked(OpenSCManagerW(nullptr, nullptr, access)));
}

}  // namespace platform
