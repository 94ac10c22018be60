#pragma once
#include <QString>

// Gives Everyone access to each file and sub-folder directly inside Folder (full control with
// AllowWrite, read and execute otherwise). Never raises; entries that refuse are left as they are.
// False when the folder cannot be listed (it does not exist or cannot be read).
bool SetFolderPermissions(const QString& Folder, bool AllowWrite);
