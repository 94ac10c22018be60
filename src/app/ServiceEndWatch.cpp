#include "app/ServiceEndWatch.h"

#include "platform/OsError.h"

namespace {
// A stop this program asked for may take this long to show.
constexpr qint64 kStopExpectedSeconds = 120;

std::uint32_t runningProcess(const std::optional<platform::ServiceStatus>& status) {
  const bool hasProcess = status && status->currentState != platform::kServiceStopped;
  return hasProcess ? status->processId : 0;
}
}  // namespace

void ServiceEndWatch::expectStop(Service row, const QDateTime& now) {
  m_rows[row].stopExpectedUntil = now.addSecs(kStopExpectedSeconds);
}

void ServiceEndWatch::noteStart(Service row) {
  m_rows[row].startedSince = true;
}

// The process list and the service manager may disagree for a poll (the manager restarts a
// service between the two looks): an end is a process id that changed, or a service that ran
// and whose process is gone from the list, with no new one in the manager's status.
bool ServiceEndWatch::observe(Service row, RowState state,
                              const std::optional<platform::ServiceStatus>& status,
                              const QDateTime& now) {
  Row& entry = m_rows[row];
  if (state == RowState::Unknown) return false;  // judged when the state is known again
  const std::uint32_t process = runningProcess(status);
  const bool replaced = entry.processId && process && process != entry.processId;
  // A manager that still lists the ended process as running (Wine's does) hides no end.
  const bool running = processRuns(state) || replaced || (process && !entry.processId);
  const bool ended = replaced || (entry.wasRunning && !running);
  entry.wasRunning = running;
  entry.processId = process;
  if (entry.startedSince && !running && !ended) entry.end.reset();  // ended again, unseen
  if (running || !status) entry.startedSince = false;
  if (running && entry.end && !entry.end->runningAgainAt.isValid()) entry.end->runningAgainAt = now;
  if (!ended) return false;
  const bool expected = entry.stopExpectedUntil.isValid() && now <= entry.stopExpectedUntil;
  entry.stopExpectedUntil = QDateTime();  // an end, expected or not, ends the expectation
  if (expected) {
    entry.end.reset();  // the last end is the stop asked for
    return false;
  }
  ServiceEnd end;
  end.at = now;
  end.uninstalled = !status;
  if (replaced) {
    // Windows gives no exit code of a run it has already replaced; a process that ends without
    // reporting a stop is what its manager restarts at once, and it records that as 1067.
    end.win32ExitCode = platform::kErrorProcessAborted;
    end.runningAgainAt = now;
  } else if (status && status->currentState == platform::kServiceStopped) {
    end.win32ExitCode = status->win32ExitCode;
    end.serviceSpecificExitCode = status->serviceSpecificExitCode;
  }
  entry.end = end;
  return true;
}

void ServiceEndWatch::forecast(Service row, const platform::ServiceFailureActions& actions) {
  Row& entry = m_rows[row];
  if (!entry.end || entry.end->uninstalled) return;
  ServiceEnd& end = *entry.end;
  const std::uint32_t code = end.win32ExitCode;
  end.failure = code == platform::kErrorProcessAborted || (actions.onNonCrashFailures && code != 0);
  if (!*end.failure) return;
  if (entry.countedUnder != actions) entry.failures = {};
  entry.countedUnder = actions;
  const auto action = platform::recordFailure(actions, entry.failures, end.at.toMSecsSinceEpoch());
  if (action.type == platform::kScActionRestart && !end.runningAgainAt.isValid())
    end.restartDue = end.at.addMSecs(action.delayMilliseconds);
}

void ServiceEndWatch::setLogTail(Service row, const QStringList& lines) {
  if (auto& end = m_rows[row].end) end->logTail = lines;
}
