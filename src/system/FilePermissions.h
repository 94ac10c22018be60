#pragma once
// Written on the seam's wide strings, without Qt; the windows call it through
// FilePermissionsQt.h.
#include <functional>
#include <string>

// Gives Everyone access to each file and sub-folder directly inside folder (full control with
// allowWrite, read and execute otherwise), each changed on its own handle. Never raises; entries
// that refuse, and junctions and links, are left as they are. False when the folder cannot be
// listed (it does not exist or cannot be read, or is itself a junction or link). afterEachEntry
// runs once an entry is done, so that a long folder does not freeze the caller.
bool setFolderPermissions(const std::wstring& folder, bool allowWrite,
                          const std::function<void()>& afterEachEntry = {});
