// The user's locale: the long time picture, the AM/PM designators and the ANSI code page.
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Host.h"

namespace platform {
namespace {
// One text of the user's locale; an empty text is a valid answer (a locale without designators).
std::wstring userLocaleText(LCTYPE type) {
  int size = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, nullptr, 0);
  if (size == 0) win32::throwLastError();
  std::wstring text(size, L'\0');
  size = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text.data(), size);
  if (size == 0) win32::throwLastError();
  text.resize(size - 1);  // the reported size counts the terminator
  return text;
}
}  // namespace

// LOCALE_STIMEFORMAT is the long time picture ("h:mm:ss tt"); the short one has its own constant.
std::wstring Win32Host::longTimeFormat() {
  return userLocaleText(LOCALE_STIMEFORMAT);
}

TimeDesignators Win32Host::timeDesignators() {
  return {userLocaleText(LOCALE_S1159), userLocaleText(LOCALE_S2359)};
}

std::uint32_t Win32Host::ansiCodePage() {
  return GetACP();
}

}  // namespace platform
