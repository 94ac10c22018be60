#pragma once
// Files that only their owner may read: secrets the setup writes and the cipher key.
#include <QByteArray>
#include <QFile>
#include <QString>

// Who besides the owner may read the open file, named for a message, or empty when nobody may.
// On POSIX "group or others" when the file's mode lets them read (checked on the handle, so the
// file checked is the file read); on Windows the SIDs of the entries of the file's DACL that let
// anyone but the owner, SYSTEM and Administrators read it.
QString otherReaders(const QFile& file);

// How to make such a file private again, for the same message.
QString ownerOnlyRemedy();

// Writes bytes to path, replacing the file in one step: the new file is created readable and
// writable by its owner only before its first byte is written. Returns why it failed, or empty.
QString writeOwnerOnly(const QString& path, const QByteArray& bytes);
