#include "app/StatusPoller.h"

#include "app/ServiceLogTail.h"
#include "platform/OsError.h"
#include "services/ServiceManagement.h"
#include "services/ServiceManagementQt.h"

namespace {
// The notice names the last lines of the log; the recovery dialog reads more itself.
constexpr int kNoticeLogLines = 3;

ServiceSnapshot unknown(const QString& reason) {
  ServiceSnapshot found;
  found.reason = reason.simplified();
  return found;
}

// A running process is the service running unless its manager reports a start or stop pending.
RowState runningState(const std::optional<platform::ServiceStatus>& status) {
  if (status && status->currentState == platform::kServiceStartPending) return RowState::Starting;
  if (status && status->currentState == platform::kServiceStopPending) return RowState::Stopping;
  return RowState::Running;
}

ManagerRefusal refusalOf(const std::exception& error) {
  const auto* osError = dynamic_cast<const platform::OsError*>(&error);
  return {osError ? std::optional(osError->code()) : std::nullopt};
}

template <class Read>
auto attempt(Read read) -> ManagerRead<decltype(read())> {
  try {
    return read();
  } catch (const std::exception& error) {
    return refusalOf(error);
  }
}

ServiceSettings settingsOf(ServiceManagerSession& manager, Service service) {
  const std::wstring name = windowsServiceName(service);
  return {attempt([&] { return manager.startConfig(name); }),
          attempt([&] { return manager.failureActions(name); })};
}
}  // namespace

const PollSnapshot& StatusPoller::poll(const QString& serverFolder) {
  m_snapshot.at = now();
  const ProcessSnapshotScope processes;
  std::optional<ServiceManagerSession> manager;
  std::optional<ManagerRefusal> refusal;
  QString reason;
  try {
    manager.emplace();
  } catch (const std::exception& error) {
    refusal = refusalOf(error);
    reason = QString::fromUtf8(error.what());
  }
  for (Service service : kServices) {
    ServiceSnapshot& found = m_snapshot.services[service];
    const auto lastStatus = found.status;
    found = manager ? check(*manager, service, serverFolder) : unknown(reason);
    if (found.state == RowState::Unknown) found.status = lastStatus;  // as last seen
    found.lastEnd = m_ends.lastEnd(service);
    if (found.status && m_followed == service)
      found.settings =
          manager ? settingsOf(*manager, service) : ServiceSettings{*refusal, *refusal};
  }
  for (Service service : kServices) m_snapshot.versions[service] = m_versions.of(service);
  return m_snapshot;
}

ServiceSnapshot StatusPoller::check(ServiceManagerSession& manager, Service service,
                                    const QString& serverFolder) {
  const ServiceRow& row = serviceRow(service);
  ServiceSnapshot found;
  try {
    found.status = manager.installedStatus(windowsServiceName(service));
    found.running = isProcessRunning(row.processImage);
  } catch (const std::exception& error) {
    return unknown(QString::fromUtf8(error.what()));
  } catch (...) {
    return unknown(QString());
  }
  if (found.running)
    found.state = runningState(found.status);
  else
    found.state = found.status ? RowState::Stopped : RowState::NotInstalled;
  found.ended = m_ends.observe(service, found.state, found.status, m_snapshot.at);
  if (found.ended) noteEnd(manager, service, serverFolder);
  return found;
}

void StatusPoller::noteEnd(ServiceManagerSession& manager, Service service,
                           const QString& serverFolder) {
  try {
    m_ends.forecast(service, manager.failureActions(windowsServiceName(service)));
  } catch (const std::exception&) {
    // the notice then says nothing of recovery
  }
  m_ends.setLogTail(service, lastLogLines(serverFolder, service, kNoticeLogLines));
}

void StatusPoller::refreshSettings(Service service) {
  ServiceSnapshot& found = m_snapshot.services[service];
  if (!found.status) return;
  try {
    ServiceManagerSession manager;
    found.settings = settingsOf(manager, service);
  } catch (const std::exception& error) {
    found.settings = ServiceSettings{refusalOf(error), refusalOf(error)};
  }
}
