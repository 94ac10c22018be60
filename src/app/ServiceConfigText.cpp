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

const StartTypeChoice* ChoiceOf(const ServiceStartConfig& config) {
  for (const auto& row : kStartTypes)
    if (row.config.startType == config.startType &&
        (row.config.delayedAutoStart == config.delayedAutoStart ||
         config.startType != platform::kServiceAutoStart))
      return &row;
  return nullptr;  // a boot or system start: drivers only
}

std::uint32_t ParseNumber(const QString& text, std::uint32_t largest, const char* what) {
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

ServiceRecoveryAction ParseAction(const QString& word) {
  if (word.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) return {};
  const QString prefix = QStringLiteral("restart:");
  if (!word.startsWith(prefix, Qt::CaseInsensitive))
    throw ServiceConfigUsageError(
        QStringLiteral("--recovery takes restart:<minutes> or none, not \"%1\"")
            .arg(word)
            .toStdString());
  const std::uint32_t minutes =
      ParseNumber(word.mid(prefix.size()), kLongestDelayMinutes, "restart:<minutes>");
  return {platform::kScActionRestart, minutes * kMinuteMs};
}

QString ActionWord(const ServiceRecoveryAction& action) {
  if (action.type != platform::kScActionRestart) return QStringLiteral("none");
  return QStringLiteral("restart:%1").arg(DelayMinutes(action));
}

// The action for the nth failure (0-based): the last given one stands for every later failure.
ServiceRecoveryAction ActionFor(const platform::ServiceFailureActions& actions, std::size_t n) {
  if (actions.actions.empty()) return {};
  return actions.actions[std::min(n, actions.actions.size() - 1)];
}
}  // namespace

std::span<const StartTypeChoice> StartTypeChoices() {
  return kStartTypes;
}

QString StartTypeWord(const ServiceStartConfig& config) {
  const StartTypeChoice* choice = ChoiceOf(config);
  return choice ? QLatin1String(choice->word) : QStringLiteral("other");
}

QString StartTypeCaption(const ServiceStartConfig& config) {
  const StartTypeChoice* choice = ChoiceOf(config);
  return choice ? QLatin1String(choice->caption) : QStringLiteral("Other");
}

ServiceStartConfig ParseStartType(const QString& word) {
  for (const auto& row : kStartTypes)
    if (word.compare(QLatin1String(row.word), Qt::CaseInsensitive) == 0) return row.config;
  throw ServiceConfigUsageError(
      QStringLiteral("--start-type takes auto, delayed, manual or disabled, not \"%1\"")
          .arg(word)
          .toStdString());
}

QString RecoveryWords(const platform::ServiceFailureActions& actions) {
  QStringList words;
  for (std::size_t n = 0; n < kRecoveryActions; ++n) words << ActionWord(ActionFor(actions, n));
  return words.join(QLatin1Char(','));
}

QString RecoveryCaption(const platform::ServiceFailureActions& actions) {
  QStringList parts;
  bool restarts = false;
  for (std::size_t n = 0; n < kRecoveryActions; ++n) {
    const ServiceRecoveryAction action = ActionFor(actions, n);
    restarts = restarts || action.type == platform::kScActionRestart;
    parts << (action.type == platform::kScActionRestart
                  ? QStringLiteral("%1 min").arg(DelayMinutes(action))
                  : QStringLiteral("none"));
  }
  if (!restarts) return QStringLiteral("no restart");
  if (parts.count(parts.front()) == parts.size()) parts = parts.mid(0, 1);
  return QStringLiteral("restart: ") + parts.join(QStringLiteral(", "));
}

std::uint32_t DelayMinutes(const ServiceRecoveryAction& action) {
  return (action.delayMilliseconds + kMinuteMs / 2) / kMinuteMs;
}

ServiceRecoveryAction RecoveryAction(const platform::ServiceFailureActions& actions,
                                     std::size_t n) {
  return ActionFor(actions, n);
}

std::vector<ServiceRecoveryAction> ParseRecovery(const QString& text) {
  const QStringList words = text.split(QLatin1Char(','));
  if (words.size() > int(kRecoveryActions))
    throw ServiceConfigUsageError("--recovery takes one to three actions");
  std::vector<ServiceRecoveryAction> actions(kRecoveryActions);
  for (int n = 0; n < words.size(); ++n) actions[std::size_t(n)] = ParseAction(words[n].trimmed());
  return actions;
}

std::uint32_t ParseResetDays(const QString& text) {
  return ParseNumber(text, kLongestResetDays, "--reset-days") * kDaySeconds;
}

QJsonValue ResetDaysJson(const platform::ServiceFailureActions& actions) {
  if (actions.resetPeriodSeconds == platform::kInfiniteResetPeriod) return QJsonValue::Null;
  return double(actions.resetPeriodSeconds / kDaySeconds);
}

QJsonValue RecoveryJson(const platform::ServiceFailureActions& actions) {
  return QJsonObject{{QStringLiteral("actions"),
                      QJsonArray::fromStringList(RecoveryWords(actions).split(QLatin1Char(',')))},
                     {QStringLiteral("resetDays"), ResetDaysJson(actions)}};
}

QJsonValue LastExitJson(const platform::ServiceStatus& status) {
  if (status.currentState != platform::kServiceStopped ||
      status.win32ExitCode == platform::kErrorServiceNeverStarted)
    return QJsonValue::Null;
  return QJsonObject{
      {QStringLiteral("win32ExitCode"), double(status.win32ExitCode)},
      {QStringLiteral("serviceSpecificExitCode"), double(status.serviceSpecificExitCode)},
      {QStringLiteral("text"),
       QString::fromStdString(platform::windowsErrorText(status.win32ExitCode))}};
}
