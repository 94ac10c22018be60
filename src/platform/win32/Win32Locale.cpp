// The user's locale: the long time picture and the ANSI code page.
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Host.h"

namespace platform {

// LOCALE_STIMEFORMAT is the long time picture ("h:mm:ss tt"); the short one has its own constant.
std::wstring Win32Host::longTimeFormat() {
  int size = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIMEFORMAT, nullptr, 0);
  if (size == 0) win32::throwLastError();
  std::wstring picture(size, L'\0');
  size = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIMEFORMAT, picture.data(), size);
  if (size == 0) win32::throwLastError();
  picture.resize(size - 1);  // the reported size counts the terminator
  return picture;
}

std::uint32_t Win32Host::ansiCodePage() {
  return GetACP();
}

}  // namespace platform
