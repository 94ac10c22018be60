#pragma once
// The service routines for the windows, which hold their names as Qt strings.
#include <QString>

#include "common/WideText.h"
#include "services/ServiceManagement.h"

inline void StartServiceByName(const QString& serviceName) {
  StartServiceByName(wide(serviceName));
}
inline void StopServiceByName(const QString& serviceName) {
  StopServiceByName(wide(serviceName));
}
inline bool IsServiceInstalled(const QString& serviceName) {
  return IsServiceInstalled(wide(serviceName));
}
inline std::optional<platform::ServiceStatus> InstalledServiceStatus(const QString& serviceName) {
  return InstalledServiceStatus(wide(serviceName));
}
inline bool IsProcessRunning(const QString& exeFileName) {
  return IsProcessRunning(wide(exeFileName));
}
inline void TerminateProcessesByName(const QString& exeFileName) {
  TerminateProcessesByName(wide(exeFileName));
}
