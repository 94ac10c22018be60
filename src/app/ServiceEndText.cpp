#include "app/ServiceEndText.h"

#include "platform/OsError.h"
#include "system/LocaleTime.h"

namespace {
// A notice shows one log line, cut to this length.
constexpr int kNoticeLogLine = 120;
// Two polls: a restart due is seen running by then.
constexpr qint64 kRestartGraceSeconds = 5;

QString time(const QDateTime& at) {
  return formatLongTime(at.time());
}

QString withFullStop(QString text) {
  text = text.trimmed();
  if (!text.isEmpty() && !text.endsWith(u'.')) text += u'.';
  return text;
}

// ", exit code 1067: The process terminated unexpectedly." or "."
QString exitClause(std::uint32_t win32ExitCode, std::uint32_t serviceSpecificExitCode) {
  if (win32ExitCode == 0) return QStringLiteral(".");
  if (win32ExitCode == platform::kErrorServiceSpecificError)
    return QStringLiteral(", service-specific exit code %1.").arg(serviceSpecificExitCode);
  const QString text =
      withFullStop(QString::fromStdString(platform::windowsErrorText(win32ExitCode)));
  return text.isEmpty() ? QStringLiteral(", exit code %1.").arg(win32ExitCode)
                        : QStringLiteral(", exit code %1: %2").arg(win32ExitCode).arg(text);
}

// A restart forecast by this program's own count that has not come (the manager counted failures
// from before this program started) is no longer promised.
bool restartOverdue(const ServiceEnd& end, const QDateTime& now) {
  return now.isValid() && end.restartDue.isValid() && !end.runningAgainAt.isValid() &&
         end.restartDue.secsTo(now) > kRestartGraceSeconds;
}

QString recoverySentence(const ServiceEnd& end, const QDateTime& now) {
  if (end.runningAgainAt.isValid())
    return end.runningAgainAt == end.at
               ? QStringLiteral(" It was restarted.")
               : QStringLiteral(" It was running again at %1.").arg(time(end.runningAgainAt));
  if (restartOverdue(end, now))
    return QStringLiteral(" Recovery was to restart it at %1.").arg(time(end.restartDue));
  if (end.restartDue.isValid())
    return end.restartDue <= end.at
               ? QStringLiteral(" Recovery restarts it now.")
               : QStringLiteral(" Recovery restarts it at %1.").arg(time(end.restartDue));
  if (end.failure == true) return QStringLiteral(" Recovery does not restart it.");
  return QString();
}
}  // namespace

QString endSentence(const QString& caption, const ServiceEnd& end, const QDateTime& now) {
  const QString head = QStringLiteral("%1 stopped at %2").arg(caption, time(end.at));
  if (end.uninstalled) return head + QStringLiteral(" and is no longer installed.");
  return head + exitClause(end.win32ExitCode, end.serviceSpecificExitCode) +
         recoverySentence(end, now);
}

QString endNotice(const QString& caption, const ServiceEnd& end) {
  const QString sentence = endSentence(caption, end);
  if (end.logTail.isEmpty()) return sentence;
  QString line = end.logTail.back().simplified();
  if (line.size() > kNoticeLogLine) line = line.left(kNoticeLogLine - 3) + QStringLiteral("...");
  return sentence + QStringLiteral(" Its log ends: %1").arg(line);
}

QString endSummary(const ServiceEnd& end, const QDateTime& now) {
  QString text = QStringLiteral("Stopped %1").arg(time(end.at));
  if (end.uninstalled) return text + QStringLiteral(", uninstalled");
  if (end.win32ExitCode == platform::kErrorServiceSpecificError)
    text += QStringLiteral(", service exit code %1").arg(end.serviceSpecificExitCode);
  else if (end.win32ExitCode != 0)
    text += QStringLiteral(", exit code %1").arg(end.win32ExitCode);
  if (end.runningAgainAt.isValid())
    text += QStringLiteral("; restarted");
  else if (restartOverdue(end, now))
    text += QStringLiteral("; restart was due %1").arg(time(end.restartDue));
  else if (end.restartDue.isValid())
    text += end.restartDue <= end.at ? QStringLiteral("; restarts now")
                                     : QStringLiteral("; restarts %1").arg(time(end.restartDue));
  else if (end.failure == true)
    text += QStringLiteral("; no restart");
  return text;
}

QString lastExitSummary(const platform::ServiceStatus& status) {
  if (status.currentState != platform::kServiceStopped || status.win32ExitCode == 0 ||
      status.win32ExitCode == platform::kErrorServiceNeverStarted)
    return QString();
  return QStringLiteral("It last ended") +
         exitClause(status.win32ExitCode, status.serviceSpecificExitCode);
}
