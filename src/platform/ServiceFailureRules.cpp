#include "platform/ServiceFailureRules.h"

#include <algorithm>

namespace platform {

ServiceRecoveryAction recordFailure(const ServiceFailureActions& actions, FailureCount& failures,
                                    std::int64_t nowMs) {
  const bool resets =
      actions.resetPeriodSeconds != kInfiniteResetPeriod && failures.count > 0 &&
      nowMs - failures.lastFailureMs >= std::int64_t(actions.resetPeriodSeconds) * 1000;
  if (resets) failures.count = 0;
  failures.count = std::min<std::uint32_t>(failures.count + 1, 0xFFFF);
  failures.lastFailureMs = nowMs;
  if (actions.actions.empty()) return {};
  const std::size_t index = std::min<std::size_t>(failures.count, actions.actions.size()) - 1;
  return actions.actions[index];
}

}  // namespace platform
