// A stand-in for one of the product's service programs on Windows: "/install" registers it
// with the service manager under its service name and its own path, "/uninstall" removes it,
// and started by the service manager it runs until the stop control arrives. Started in any
// other way it runs as a plain process until it is ended.
#include <windows.h>

#include <string>

#include "platform/win32/Win32Handles.h"

namespace {
constexpr const wchar_t* kServiceName = STANDIN_SERVICE_NAME;
constexpr DWORD kStopWaitHint = 3000;  // milliseconds the manager may wait for the stop

SERVICE_STATUS_HANDLE statusHandle = nullptr;
HANDLE stopEvent = nullptr;

void report(DWORD state) {
  SERVICE_STATUS status{};
  status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
  status.dwCurrentState = state;
  status.dwControlsAccepted = state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP : 0;
  status.dwWaitHint = state == SERVICE_STOP_PENDING ? kStopWaitHint : 0;
  SetServiceStatus(statusHandle, &status);
}

DWORD WINAPI controlHandler(DWORD control, DWORD, void*, void*) {
  if (control == SERVICE_CONTROL_INTERROGATE) return NO_ERROR;
  if (control != SERVICE_CONTROL_STOP) return ERROR_CALL_NOT_IMPLEMENTED;
  report(SERVICE_STOP_PENDING);
  SetEvent(stopEvent);
  return NO_ERROR;
}

void WINAPI serviceMain(DWORD, wchar_t**) {
  statusHandle = RegisterServiceCtrlHandlerExW(kServiceName, controlHandler, nullptr);
  if (!statusHandle) return;
  report(SERVICE_RUNNING);
  WaitForSingleObject(stopEvent, INFINITE);
  report(SERVICE_STOPPED);
}

BOOL WINAPI consoleHandler(DWORD) {
  return SetEvent(stopEvent);
}

std::wstring ownPath() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

// The results are Windows codes, which become the exit code.
DWORD install() {
  platform::win32::ScHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE));
  if (!manager) return GetLastError();
  std::wstring command = L"\"" + ownPath() + L"\"";  // quoted: the path may hold spaces
  platform::win32::ScHandle service(
      CreateServiceW(manager.get(), kServiceName, kServiceName, SERVICE_QUERY_STATUS,
                     SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                     command.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
  return service ? NO_ERROR : GetLastError();
}

DWORD uninstall() {
  platform::win32::ScHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
  if (!manager) return GetLastError();
  platform::win32::ScHandle service(OpenServiceW(manager.get(), kServiceName, DELETE));
  if (!service || !DeleteService(service.get())) return GetLastError();
  return NO_ERROR;
}

DWORD runAsService() {
  SERVICE_TABLE_ENTRYW table[] = {{const_cast<wchar_t*>(kServiceName), serviceMain},
                                  {nullptr, nullptr}};
  if (StartServiceCtrlDispatcherW(table)) return NO_ERROR;
  if (GetLastError() != ERROR_FAILED_SERVICE_CONTROLLER_CONNECT) return GetLastError();
  SetConsoleCtrlHandler(consoleHandler, TRUE);  // not started by the manager: a plain process
  WaitForSingleObject(stopEvent, INFINITE);
  return NO_ERROR;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"/install") return int(install());
  if (command == L"/uninstall") return int(uninstall());
  stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return int(runAsService());
}
