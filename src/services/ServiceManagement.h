#pragma once
// Service control: every call opens what it needs and closes it again; nothing is cached.
// Written on the seam's wide strings, without Qt, so the Windows build compiles and tests it as
// it stands; the windows call it through ServiceManagementQt.h.
#include <string>

#include "platform/WindowsHost.h"

// Raise platform::OsError (code and system text) when the service manager refuses.
void StartServiceByName(const std::wstring& serviceName);
void StopServiceByName(const std::wstring& serviceName);
// Raises only when the service manager itself cannot be opened.
bool IsServiceInstalled(const std::wstring& serviceName);
// Never raise.
bool IsProcessRunning(const std::wstring& exeFileName);
void TerminateProcessesByName(const std::wstring& exeFileName);

// The status the last stop request received; nothing reads it afterwards.
extern platform::ServiceStatus ServiceStatus;
