#include "platform/Console.h"

namespace platform {

// A program on Linux keeps the terminal's streams.
void useParentConsole() {}

}  // namespace platform
