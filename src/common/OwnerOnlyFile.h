#pragma once
// Files that only their owner may read: secrets the setup writes and the cipher key.
#include <QByteArray>
#include <QFile>
#include <QString>

// On POSIX, whether the open file's mode lets group or others read it (checked on the handle, so
// the file checked is the file read). Windows files carry no such bits: false there.
bool GroupOrOthersMayRead(const QFile& file);

// Writes bytes to path, replacing the file in one step: the new file is created readable and
// writable by its owner only before its first byte is written. Returns why it failed, or empty.
QString WriteOwnerOnly(const QString& path, const QByteArray& bytes);
