#pragma once
// Windows failures as platform::OsError, carrying the system's own text for the code.
#include <windows.h>

#include <string>

#include "platform/OsError.h"

namespace platform::win32 {

// The error of a Win32 code, with FormatMessageW's text (or the text given).
OsError error(DWORD code);
OsError error(DWORD code, const std::wstring& text);
[[noreturn]] void throwLastError();
// For the functions that return their code instead of setting the last error (registry,
// security by name).
void check(LSTATUS status);

// HRESULTs of facility Win32 carry a Win32 code and become it; others stay the code.
OsError comError(HRESULT result);
void checkCom(HRESULT result);

}  // namespace platform::win32
