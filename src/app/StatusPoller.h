#pragma once
// What the two-second poll knows of the eight services: each one's status at the last look, whether
// its process runs, and how it last ended without this program asking. No widgets here: the main
// window checks each service through it and shows what it found.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "app/RowState.h"
#include "app/ServiceEndWatch.h"
#include "app/ServiceTable.h"
#include "platform/WindowsHost.h"

struct ServiceCheck {
  RowState state;
  QString reason;  // why the state is Unknown, in one line; may be empty
};

class StatusPoller {
 public:
  // One look at the service (inside the caller's process snapshot). A check that fails gives
  // Unknown and the service counts as not running.
  ServiceCheck check(Service service);
  // Learns from a checked state how the service ended, if it did; true when that is news
  // (lastEnd holds it). serverFolder: where the service's log lies.
  bool observeEnd(Service service, RowState state, const QString& serverFolder);
  // This program asked the service to stop: its next end is no surprise.
  void expectStop(Service service) { m_ends.expectStop(service, now()); }
  // This program started the service.
  void noteStart(Service service) { m_ends.noteStart(service); }
  void reset();

  bool isInstalled(Service service) const { return m_statuses[service].has_value(); }
  bool isRunning(Service service) const { return m_running[service]; }
  // The service manager's status at the last look; none: not installed.
  const std::optional<platform::ServiceStatus>& status(Service service) const {
    return m_statuses[service];
  }
  const std::optional<ServiceEnd>& lastEnd(Service service) const {
    return m_ends.lastEnd(service);
  }

  // The time ends are stamped with (tests move it on).
  void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
  QDateTime now() const { return m_clock(); }

 private:
  PerService<std::optional<platform::ServiceStatus>> m_statuses;
  PerService<bool> m_running;
  ServiceEndWatch m_ends;
  std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
};
