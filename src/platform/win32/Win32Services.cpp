// The service control manager: the manager and each service behind their own handles.
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Host.h"

namespace platform {
namespace {
ServiceStatus fromWindows(const SERVICE_STATUS& s) {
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

 private:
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
