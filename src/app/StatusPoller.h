#pragma once
// The two-second poll of the eight services: each tick gathers one snapshot (PollSnapshot.h)
// from one walk of the processes and one open of the service manager, and keeps how each
// service last ended without this program asking. No widgets here: the windows draw the
// snapshot.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "app/PollSnapshot.h"
#include "app/ProgramVersions.h"
#include "app/ServiceEndWatch.h"
#include "app/ServiceTable.h"

class ServiceManagerSession;

class StatusPoller {
 public:
  // One tick. A service whose check fails is Unknown and counts as not running; the next tick
  // tries again. serverFolder: where the services' logs lie.
  const PollSnapshot& poll(const QString& serverFolder);
  const PollSnapshot& snapshot() const { return m_snapshot; }

  // The service whose start type and recovery each tick reads (its page is shown); none: none.
  void followSettingsOf(std::optional<Service> service) { m_followed = service; }
  // Reads them now, when the service is installed (its page was just shown, or its settings
  // were changed).
  void refreshSettings(Service service);

  // This program asked the service to stop: its next end is no surprise.
  void expectStop(Service service) { m_ends.expectStop(service, now()); }
  // This program started the service.
  void noteStart(Service service) { m_ends.noteStart(service); }
  void reset() { m_snapshot.services = {}; }

  // The time ends are stamped with (tests move it on).
  void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
  QDateTime now() const { return m_clock(); }

 private:
  ServiceSnapshot check(ServiceManagerSession& manager, Service service,
                        const QString& serverFolder);
  void noteEnd(ServiceManagerSession& manager, Service service, const QString& serverFolder);

  PollSnapshot m_snapshot;
  std::optional<Service> m_followed;
  ServiceEndWatch m_ends;
  ProgramVersions m_versions;
  std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
};
