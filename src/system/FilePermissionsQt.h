#pragma once
// The folder permissions routine for the windows: the window keeps painting while it runs.
#include <QCoreApplication>
#include <QString>

#include "system/FilePermissions.h"
#include "system/WideText.h"

inline bool setFolderPermissions(const QString& folder, bool allowWrite) {
  return setFolderPermissions(wide(folder), allowWrite, [] { QCoreApplication::processEvents(); });
}
