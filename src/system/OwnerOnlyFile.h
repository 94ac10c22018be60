#pragma once
// Files that only their owner may read: secrets the setup writes and the cipher key.
#include <QByteArray>
#include <QString>

// A secret file's content, read only once the open handle showed it to be the owner's only.
struct OwnerOnlyContent {
  QByteArray bytes;
  QString unreadable;  // the system's text when the file cannot be opened or read
  QString shared;      // why it is not kept to its owner ("may be read or changed by Everyone")
};

// On Windows (and the simulated machine) the handle's owner must be Administrators, SYSTEM or
// the user the program runs as, and nobody else may read, write or delete the file or change its
// DACL or owner; a junction or link is not followed. Without a machine (the setup tools on
// POSIX) the file's mode must let neither group nor others read it. Larger than maxBytes is
// unreadable.
OwnerOnlyContent readOwnerOnly(const QString& path, qint64 maxBytes);

// How to make such a file private again, for the same message.
QString ownerOnlyRemedy();

// Writes bytes to path, replacing the file in one step: the new file is created readable and
// writable by its owner only before its first byte is written (on Windows by a protected DACL
// of its owner, SYSTEM and Administrators given to CreateFileW). Returns why it failed, or empty.
QString writeOwnerOnly(const QString& path, const QByteArray& bytes);
