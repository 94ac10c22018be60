#include "app/StatusPoller.h"

#include "app/ServiceLogTail.h"
#include "services/ServiceManagement.h"
#include "services/ServiceManagementQt.h"
#include "system/SystemRoutines.h"

namespace {
// The notice names the last lines of the log; the recovery dialog reads more itself.
constexpr int kNoticeLogLines = 3;

ServiceCheck unknown(const QString& reason) {
  return {RowState::Unknown, reason.simplified()};
}

// A running process is the service running unless its manager reports a start or stop pending.
RowState runningState(const std::optional<platform::ServiceStatus>& status) {
  if (status && status->currentState == platform::kServiceStartPending) return RowState::Starting;
  if (status && status->currentState == platform::kServiceStopPending) return RowState::Stopping;
  return RowState::Running;
}
}  // namespace

ServiceCheck StatusPoller::check(Service service) {
  const ServiceRow& row = serviceRow(service);
  m_running[service] = false;
  try {
    const auto& status = m_statuses[service] = installedServiceStatus(row.serviceName);
    const bool running = isProcessRunning(row.processImage);
    m_running[service] = running;
    if (running) return {runningState(status), {}};
    return {status ? RowState::Stopped : RowState::NotInstalled, {}};
  } catch (const std::exception& error) {
    return unknown(QString::fromUtf8(error.what()));
  } catch (...) {
    return unknown(QString());
  }
}

bool StatusPoller::observeEnd(Service service, RowState state, const QString& serverFolder) {
  if (!m_ends.observe(service, state, m_statuses[service], now())) return false;
  try {
    m_ends.forecast(service, serviceFailureActionsOf(windowsServiceName(service)));
  } catch (const std::exception&) {
    // the notice then says nothing of recovery
  }
  m_ends.setLogTail(service, lastLogLines(serverFolder, service, kNoticeLogLines));
  return true;
}

void StatusPoller::reset() {
  m_statuses.fill(std::nullopt);
  m_running.fill(false);
}
