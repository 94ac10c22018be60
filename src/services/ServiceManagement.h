#pragma once
// Service control: every call opens what it needs and closes it again (the calls of one status
// tick share one open of the service manager, ServiceManagerSession); nothing is cached.
// Written on the seam's wide strings, without Qt, so the Windows build compiles and tests it as
// it stands; the windows call it through ServiceManagementQt.h.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/WindowsHost.h"

// Raise platform::OsError (code and system text) when the service manager refuses.
void startServiceByName(const std::wstring& serviceName);
void stopServiceByName(const std::wstring& serviceName);
// The service manager's own view of a service: its state, and once stopped how it last ended
// (win32ExitCode, serviceSpecificExitCode); how it starts; what it does on a failure. Raise
// platform::OsError when the service manager refuses.
platform::ServiceStatus queryServiceStatusByName(const std::wstring& serviceName);
platform::ServiceStartConfig serviceStartConfigOf(const std::wstring& serviceName);
void changeServiceStartConfig(const std::wstring& serviceName,
                              const platform::ServiceStartConfig& config);
platform::ServiceFailureActions serviceFailureActionsOf(const std::wstring& serviceName);
void changeServiceFailureActions(const std::wstring& serviceName,
                                 const platform::ServiceFailureActions& actions);
// Raises only when the service manager itself cannot be opened.
bool isServiceInstalled(const std::wstring& serviceName);
// The status poll's look at a service, from one open: none when it is not installed (as
// isServiceInstalled judges), else its status; a status the manager refuses is all zero.
std::optional<platform::ServiceStatus> installedServiceStatus(const std::wstring& serviceName);
// The service manager opened once for a series of looks at its services (a status poll's
// tick), where each routine above opens it afresh.
class ServiceManagerSession {
 public:
  // Raises platform::OsError when the service manager cannot be opened.
  ServiceManagerSession();
  // As installedServiceStatus, serviceStartConfigOf and serviceFailureActionsOf.
  std::optional<platform::ServiceStatus> installedStatus(const std::wstring& serviceName);
  platform::ServiceStartConfig startConfig(const std::wstring& serviceName);
  platform::ServiceFailureActions failureActions(const std::wstring& serviceName);

 private:
  std::unique_ptr<platform::ServiceManagerHandle> m_manager;
};

// Never raise.
bool isProcessRunning(const std::wstring& exeFileName);
void terminateProcessesByName(const std::wstring& exeFileName);

// While one lives on this thread, isProcessRunning answers from one process snapshot, taken at
// its first use: a status poll of eight rows walks the processes once, not eight times (a walk
// costs a Windows PC, and Wine far more, real time). Anything else takes a snapshot of its own.
class ProcessSnapshotScope {
 public:
  ProcessSnapshotScope();
  ~ProcessSnapshotScope();
  ProcessSnapshotScope(const ProcessSnapshotScope&) = delete;
  ProcessSnapshotScope& operator=(const ProcessSnapshotScope&) = delete;

 private:
  friend bool isProcessRunning(const std::wstring& exeFileName);
  ProcessSnapshotScope* m_outer;
  std::optional<std::vector<platform::ProcessEntry>> m_processes;
};
