#pragma once
// How a service's run ended, as the status poll sees it: it stops, or its process is replaced,
// without this program having asked. No widgets here: the notice and the service page read the
// same record, and the rule is tested on its own.
#include <QDateTime>
#include <QStringList>
#include <array>
#include <optional>

#include "app/RowState.h"
#include "app/ServiceTable.h"
#include "platform/ServiceFailureRules.h"
#include "platform/WindowsHost.h"

struct ServiceEnd {
  QDateTime at;  // the poll that saw it
  std::uint32_t win32ExitCode = 0;
  std::uint32_t serviceSpecificExitCode = 0;
  bool uninstalled = false;
  // Windows' service manager counts it as a failure (its recovery acts on it); known once the
  // recovery settings were read (Forecast).
  std::optional<bool> failure;
  QDateTime restartDue;      // recovery is to start it again then
  QDateTime runningAgainAt;  // seen running again (a new process) then
  QStringList logTail;       // the last lines of its log, where it has one
};

class ServiceEndWatch {
 public:
  // This program asked the row to stop: its next stop (or new process) is expected.
  void expectStop(Service row, const QDateTime& now);
  // This program started the row: an end held from before is no longer its last once it is
  // seen stopped again without having been seen running (a start that failed at once); the
  // service manager's status then tells the last end.
  void noteStart(Service row);
  // One poll's look at the row: its checked state, and the service manager's status (none when
  // not installed). True when it shows a new end, which lastEnd then holds.
  bool observe(Service row, RowState state, const std::optional<platform::ServiceStatus>& status,
               const QDateTime& now);
  // Counts the last end as a failure when Windows' manager would, and forecasts its restart.
  // Failures are counted as the manager counts them: since the reset period, and afresh when
  // the recovery settings have changed.
  void forecast(Service row, const platform::ServiceFailureActions& actions);
  void setLogTail(Service row, const QStringList& lines);
  const std::optional<ServiceEnd>& lastEnd(Service row) const { return m_rows[row].end; }

 private:
  struct Row {
    bool wasRunning = false;
    std::uint32_t processId = 0;  // the service's process at the last look, while it ran
    QDateTime stopExpectedUntil;
    std::optional<ServiceEnd> end;
    bool startedSince = false;  // noteStart, not yet seen running
    platform::FailureCount failures;
    std::optional<platform::ServiceFailureActions> countedUnder;  // the settings of the count
  };
  PerService<Row> m_rows;
};
