#include "platform/Memory.h"

namespace platform {

// The process heap releases large freed blocks at once.
void returnFreeMemory() {}

}  // namespace platform
