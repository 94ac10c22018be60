#include "app/ServiceConfigText.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include "platform/OsError.h"

namespace {
using platform::ServiceRecoveryAction;
using platform::ServiceStartConfig;

constexpr StartTypeChoice kStartTypes[] = {
    {"auto", "Automatic", {platform::kServiceAutoStart, false}},
    {"delayed", "Automatic (Delayed Start)", {platform::kServiceAutoStart, true}},
    {"manual", "Manual", {platform::kServiceDemandStart, false}},
    {"disabled", "Disabled", {platform::kServiceDisabled, false}}};

const StartTypeChoice* choiceOf(const ServiceStartConfig& config) {
  for (const auto& row : kStartTypes)
    if (row.config.startType == config.startType &&
        (row.config.delayedAutoStart == config.delayedAutoStart ||
         config.startType != platform::kServiceAutoStart))
      return &row;
  return nullptr;  // a boot or system start: drivers only
}

std::uint32_t parseNumber(const QString& text, std::uint32_t largest, const char* what) {
  bool ok = false;
  const uint number = text.toUInt(&ok);
  if (!ok || number > largest)
    throw ServiceConfigUsageError(QStringLiteral("%1 needs a whole number from 0 to %2, not \"%3\"")
                                      .arg(QLatin1String(what))
                                      .arg(largest)
                                      .arg(text)
                                      .toStdString());
  return number;
}

ServiceRecoveryAction parseAction(const QString& word) {
  if (word.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) return {};
  const QString prefix = QStringLiteral("restart:");
  if (!word.startsWith(prefix, Qt::CaseInsensitive))
    throw ServiceConfigUsageError(
        QStringLiteral("--recovery takes restart:<minutes> or none, not \"%1\"")
            .arg(word)
            .toStdString());
  const std::uint32_t minutes =
      parseNumber(word.mid(prefix.size()), kLongestDelayMinutes, "restart:<minutes>");
  return {platform::kScActionRestart, minutes * kMinuteMs};
}

QString actionWord(const ServiceRecoveryAction& action) {
  if (action.type != platform::kScActionRestart) return QStringLiteral("none");
  return QStringLiteral("restart:%1").arg(delayMinutes(action));
}

// The action for the nth failure (0-based): the last given one stands for every later failure.
ServiceRecoveryAction actionFor(const platform::ServiceFailureActions& actions, std::size_t n) {
  if (actions.actions.empty()) return {};
  return actions.actions[std::min(n, actions.actions.size() - 1)];
}
}  // namespace

std::span<const StartTypeChoice> startTypeChoices() {
  return kStartTypes;
}

QString startTypeWord(const ServiceStartConfig& config) {
  const StartTypeChoice* choice = choiceOf(config);
  return choice ? QLatin1String(choice->word) : QStringLiteral("other");
}

QString startTypeCaption(const ServiceStartConfig& config) {
  const StartTypeChoice* choice = choiceOf(config);
  return choice ? QLatin1String(choice->caption) : QStringLiteral("Other");
}

ServiceStartConfig parseStartType(const QString& word) {
  for (const auto& row : kStartTypes)
    if (word.compare(QLatin1String(row.word), Qt::CaseInsensitive) == 0) return row.config;
  throw ServiceConfigUsageError(
      QStringLiteral("--start-type takes auto, delayed, manual or disabled, not \"%1\"")
          .arg(word)
          .toStdString());
}

QString recoveryWords(const platform::ServiceFailureActions& actions) {
  QStringList words;
  for (std::size_t n = 0; n < kRecoveryActions; ++n) words << actionWord(actionFor(actions, n));
  return words.join(QLatin1Char(','));
}

QString recoveryCaption(const platform::ServiceFailureActions& actions) {
  QStringList parts;
  bool restarts = false;
  for (std::size_t n = 0; n < kRecoveryActions; ++n) {
    const ServiceRecoveryAction action = actionFor(actions, n);
    restarts = restarts || action.type == platform::kScActionRestart;
    parts << (action.type == platform::kScActionRestart
                  ? QStringLiteral("%1 min").arg(delayMinutes(action))
                  : QStringLiteral("none"));
  }
  if (!restarts) return QStringLiteral("no restart");
  if (parts.count(parts.front()) == parts.size()) parts = parts.mid(0, 1);
  return QStringLiteral("restart: ") + parts.join(QStringLiteral(", "));
}

std::uint32_t delayMinutes(const ServiceRecoveryAction& action) {
  return (action.delayMilliseconds + kMinuteMs / 2) / kMinuteMs;
}

ServiceRecoveryAction recoveryAction(const platform::ServiceFailureActions& actions,
                                     std::size_t n) {
  return actionFor(actions, n);
}

std::vector<ServiceRecoveryAction> parseRecovery(const QString& text) {
  const QStringList words = text.split(QLatin1Char(','));
  if (words.size() > int(kRecoveryActions))
    throw ServiceConfigUsageError("--recovery takes one to three actions");
  std::vector<ServiceRecoveryAction> actions(kRecoveryActions);
  for (int n = 0; n < words.size(); ++n) actions[std::size_t(n)] = parseAction(words[n].trimmed());
  return actions;
}

std::uint32_t parseResetDays(const QString& text) {
  return parseNumber(text, kLongestResetDays, "--reset-days") * kDaySeconds;
}

QJsonValue resetDaysJson(const platform::ServiceFailureActions& actions) {
  if (actions.resetPeriodSeconds == platform::kInfiniteResetPeriod) return QJsonValue::Null;
  return double(actions.resetPeriodSeconds / kDaySeconds);
}

QJsonValue recoveryJson(const platform::ServiceFailureActions& actions) {
  return QJsonObject{{QStringLiteral("actions"),
                      QJsonArray::fromStringList(recoveryWords(actions).split(QLatin1Char(',')))},
                     {QStringLiteral("resetDays"), resetDaysJson(actions)}};
}

QJsonValue lastExitJson(const platform::ServiceStatus& status) {
  if (status.currentState != platform::kServiceStopped ||
      status.win32ExitCode == platform::kErrorServiceNeverStarted)
    return QJsonValue::Null;
  return QJsonObject{
      {QStringLiteral("win32ExitCode"), double(status.win32ExitCode)},
      {QStringLiteral("serviceSpecificExitCode"), double(status.serviceSpecificExitCode)},
      {QStringLiteral("text"),
       QString::fromStdString(platform::windowsErrorText(status.win32ExitCode))}};
}
