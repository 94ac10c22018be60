#pragma once
// The command line's "config": shows, and on request sets, how a service starts and what the
// service manager does when it fails.
#include <QJsonValue>
#include <optional>
#include <vector>

#include "app/ServiceCommands.h"
#include "app/ServiceTable.h"
#include "platform/WindowsHost.h"

struct ConfigRequest {
  std::optional<platform::ServiceStartConfig> startConfig;
  std::optional<std::vector<platform::ServiceRecoveryAction>> recovery;
  std::optional<std::uint32_t> resetPeriodSeconds;
  bool changes() const { return startConfig || recovery || resetPeriodSeconds; }
};

// Returns a CommandLineExit code.
int configureService(const ServiceCommandStreams& streams, Service row,
                     const ConfigRequest& request);

// The service's start type, recovery and last exit for status --json: null each where the
// service manager does not tell (not installed, refused).
struct ServiceConfigJson {
  QJsonValue startType, recovery, lastExit;
};
ServiceConfigJson configJsonOf(Service row);
