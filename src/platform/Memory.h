#pragma once
// Memory the program has freed, handed back to the system.
namespace platform {

// After a large window closes: the C library may keep freed memory for itself (glibc keeps it
// in its heap until trimmed). Windows' heap returns large blocks by itself: nothing to do there.
void returnFreeMemory();

}  // namespace platform
