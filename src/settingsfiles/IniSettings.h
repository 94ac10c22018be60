#pragma once
// The settings files shared by the services and the control center, all in one settings folder:
// an IniFile (reads, writes, beginUpdate/endUpdate) on the file of that name in the folder.
// Created for one file, used within one routine and freed again; each write saves the file, or,
// inside beginUpdate/endUpdate, the whole set of writes is saved in one replace.
#include <QString>

#include "settingsfiles/IniFile.h"

class IniSettings : public IniFile {
 public:
  // Creates the settings folder (with its parents) when missing; a failure shows on the first
  // write.
  explicit IniSettings(const QString& fileName);
};
