#pragma once
// The failure rules of Windows' service manager: the simulated machine applies them to a service
// whose process ends without a stop request, the dashboard forecasts recovery with them.
#include <cstdint>

#include "platform/WindowsHost.h"

namespace platform {

struct FailureCount {
  std::uint32_t count = 0;
  std::int64_t lastFailureMs = 0;  // milliseconds since the epoch; 0 before the first failure
};

// Counts a failure at nowMs and gives the action for it: the count starts again from zero when
// the reset period has passed since the last failure; the nth failure takes the nth action, every
// later one the last; no actions, no action.
ServiceRecoveryAction recordFailure(const ServiceFailureActions& actions, FailureCount& failures,
                                    std::int64_t nowMs);

}  // namespace platform
