#pragma once
// The service routines for the windows, which hold their names as Qt strings.
#include <QString>

#include "services/ServiceManagement.h"
#include "system/WideText.h"

inline void startServiceByName(const QString& serviceName) {
  startServiceByName(wide(serviceName));
}
inline void stopServiceByName(const QString& serviceName) {
  stopServiceByName(wide(serviceName));
}
inline bool isServiceInstalled(const QString& serviceName) {
  return isServiceInstalled(wide(serviceName));
}
inline std::optional<platform::ServiceStatus> installedServiceStatus(const QString& serviceName) {
  return installedServiceStatus(wide(serviceName));
}
inline bool isProcessRunning(const QString& exeFileName) {
  return isProcessRunning(wide(exeFileName));
}
inline void terminateProcessesByName(const QString& exeFileName) {
  terminateProcessesByName(wide(exeFileName));
}
