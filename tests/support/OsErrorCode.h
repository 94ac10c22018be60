#pragma once
// The Windows code a call raises, or 0 when it raises nothing.
#include <cstdint>
#include <functional>

#include "platform/OsError.h"

inline std::uint32_t osErrorCode(const std::function<void()>& call) {
  try {
    call();
  } catch (const platform::OsError& error) {
    return error.code();
  }
  return 0;
}
