#pragma once
// The program's own folders. They lie in folders of the system where every user may add files
// and folders (Public Documents, ProgramData), so they are never trusted by name: each is made
// with a protected DACL, and one that exists is used only when it is a real folder (no junction
// or link), owned by Administrators, SYSTEM or TrustedInstaller, and lets nobody else change it.
#include <QString>

enum class ProgramFolder {
  Settings,   // Public Documents\Norvalex Software\Ringlark 5
  Templates,  // its Templates folder
  Secrets,    // ProgramData\Norvalex Software\Ringlark 5
};

// The folder's Windows path, without a trailing backslash; empty when the system names no
// place for it.
QString programFolderPath(ProgramFolder folder);

// Makes the folder and the product's folders above it where missing, and checks every one of
// them that exists. A folder that is refused raises FileError with a message that names it and
// says how to mend it; nothing has then been written in it. A folder that cannot be made (a
// file in the way) is left to the first write there, which reports it.
void ensureProgramFolder(ProgramFolder folder);

// Makes the folder of a file: the program's own folder when the file lies in one (as above),
// else the folder and its parents, failures left to the first write.
void prepareFolderOf(const QString& windowsPath);

// The system folder above the program's folder a file lies in (its reads and writes refuse a
// reparse point anywhere below it); empty when the file lies in none of them.
QString trustedRootOf(const QString& windowsPath);
