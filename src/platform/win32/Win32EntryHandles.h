#pragma once
// Files and folders opened as themselves: a reparse point at the name is opened, not followed,
// and what the handle tells is read from the handle.
#include <windows.h>

#include <string>

#include "platform/WindowsHost.h"
#include "platform/win32/Win32Handles.h"

namespace platform::win32 {

// CreateFileW with FILE_FLAG_OPEN_REPARSE_POINT (and backup semantics, so folders open too);
// empty when it fails, GetLastError saying why.
KernelHandle openEntry(const std::wstring& path, DWORD access);
bool isReparsePoint(HANDLE handle);
// GetFinalPathNameByHandleW, without the "\\?\" prefix.
std::wstring finalPathOf(HANDLE handle);
// Raises 4395 unless the handle really is where path says below root: the root's own final path
// and the rest of path after it. The root itself is trusted (followed).
void requireBelow(HANDLE handle, const std::wstring& path, const std::wstring& root);
Dacl securityOf(HANDLE handle);
// The folder part of a path ("C:\a\b.ini" -> "C:\a").
std::wstring folderOf(const std::wstring& path);

}  // namespace platform::win32
