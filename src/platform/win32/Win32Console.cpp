#include <windows.h>

#include <cstdio>

#include "platform/Console.h"

namespace platform {
namespace {

// A stream without a handle was never given one: it is neither a file nor a pipe.
bool unredirected(DWORD stream) {
  HANDLE handle = GetStdHandle(stream);
  return handle == nullptr || handle == INVALID_HANDLE_VALUE ||
         GetFileType(handle) == FILE_TYPE_UNKNOWN;
}

}  // namespace

void useParentConsole() {
  const bool output = unredirected(STD_OUTPUT_HANDLE);
  const bool errors = unredirected(STD_ERROR_HANDLE);
  if (!output && !errors) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from the desktop: no console
  if (output) (void)!std::freopen("CONOUT$", "w", stdout);
  if (errors) (void)!std::freopen("CONOUT$", "w", stderr);
}

}  // namespace platform
