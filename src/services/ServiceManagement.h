#pragma once
// Service control: every call opens what it needs and closes it again; nothing is cached.
#include <QString>

#include "platform/WindowsHost.h"

// Raise platform::OsError (code and system text) when the service manager refuses.
void StartServiceByName(const QString& serviceName);
void StopServiceByName(const QString& serviceName);
// Raises only when the service manager itself cannot be opened.
bool IsServiceInstalled(const QString& serviceName);
// Never raise.
bool IsProcessRunning(const QString& exeFileName);
void TerminateProcessesByName(const QString& exeFileName);

// The status the last stop request received; nothing reads it afterwards.
extern platform::ServiceStatus ServiceStatus;
