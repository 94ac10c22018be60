#pragma once
// A service's start type and recovery in the words of the command line ("delayed",
// "restart:5,none") and of status --json, both ways.
#include <QJsonValue>
#include <QString>
#include <span>
#include <stdexcept>

#include "platform/WindowsHost.h"

struct ServiceConfigUsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The actions the console's Recovery settings name: first, second and later failures.
inline constexpr std::size_t kRecoveryActions = 3;
inline constexpr std::uint32_t kMinuteMs = 60000;
inline constexpr std::uint32_t kDaySeconds = 86400;
// The longest delay and period the service manager's 32-bit fields hold.
inline constexpr std::uint32_t kLongestDelayMinutes = 0xFFFFFFFFu / kMinuteMs;
inline constexpr std::uint32_t kLongestResetDays = 0xFFFFFFFEu / kDaySeconds;

struct StartTypeChoice {
  const char* word;     // of the command line
  const char* caption;  // as Windows' Services console names it
  platform::ServiceStartConfig config;
};
std::span<const StartTypeChoice> startTypeChoices();

QString startTypeWord(const platform::ServiceStartConfig& config);     // "auto" ... "disabled"
QString startTypeCaption(const platform::ServiceStartConfig& config);  // "Automatic" ...
platform::ServiceStartConfig parseStartType(const QString& word);

// "restart:<minutes>" or "none" for each of the three failures, comma-separated.
QString recoveryWords(const platform::ServiceFailureActions& actions);
// "restart: 0 min, 5 min, none" for the three failures (one item when all are the same), or
// "no restart".
QString recoveryCaption(const platform::ServiceFailureActions& actions);
// The action for the nth failure (0-based) and a restart's delay in whole minutes.
platform::ServiceRecoveryAction recoveryAction(const platform::ServiceFailureActions& actions,
                                               std::size_t n);
std::uint32_t delayMinutes(const platform::ServiceRecoveryAction& action);
// One to three actions; those not given take no action. Keeps the reset period as given.
std::vector<platform::ServiceRecoveryAction> parseRecovery(const QString& text);
std::uint32_t parseResetDays(const QString& text);  // the period in seconds
// Whole days, or none for a period that never ends.
QJsonValue resetDaysJson(const platform::ServiceFailureActions& actions);

QJsonValue recoveryJson(const platform::ServiceFailureActions& actions);
// How the service last ended, or null while it runs or before it has ever ended.
QJsonValue lastExitJson(const platform::ServiceStatus& status);
