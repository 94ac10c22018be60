/*
 * Gives freed heap memory back to the system through glibc's malloc_trim.
 */
#include <malloc.h>

#include "platform/Memory.h"

namespace platform {

void returnFreeMemory() {
  ::malloc_trim(0);
}

}  // namespace platform
