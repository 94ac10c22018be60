#pragma once
// A service's start type and recovery in the words of the command line ("delayed",
// "restart:5,none") and of status --json, both ways.
#include <QJsonValue>
#include <QString>
#include <stdexcept>

#include "platform/WindowsHost.h"

struct ServiceConfigUsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The actions the console's Recovery settings name: first, second and later failures.
inline constexpr std::size_t kRecoveryActions = 3;

QString StartTypeWord(const platform::ServiceStartConfig& config);  // "auto" ... "disabled"
platform::ServiceStartConfig ParseStartType(const QString& word);

// "restart:<minutes>" or "none" for each of the three failures, comma-separated.
QString RecoveryWords(const platform::ServiceFailureActions& actions);
// One to three actions; those not given take no action. Keeps the reset period as given.
std::vector<platform::ServiceRecoveryAction> ParseRecovery(const QString& text);
std::uint32_t ParseResetDays(const QString& text);  // the period in seconds
// Whole days, or none for a period that never ends.
QJsonValue ResetDaysJson(const platform::ServiceFailureActions& actions);

QJsonValue RecoveryJson(const platform::ServiceFailureActions& actions);
// How the service last ended, or null while it runs or before it has ever ended.
QJsonValue LastExitJson(const platform::ServiceStatus& status);
