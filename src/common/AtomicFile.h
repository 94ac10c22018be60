#pragma once
// Whole-file reading and writing for the files the program keeps (settings files): a save
// replaces the file in one step, so a crash or a full disk never leaves half a file behind.
#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>

// A file that could not be read or written; the message names the Windows path and carries the
// system's text. what() is UTF-8.
class EFileError : public std::runtime_error {
 public:
  explicit EFileError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The whole content of the file, or none when it does not exist. Raises EFileError
// ("Cannot open file ...") when it exists but cannot be read.
std::optional<QByteArray> ReadFileIfExists(const QString& nativePath,
                                           const QString& windowsPathForMessages);

// Writes bytes to a temporary file in the same folder, flushes it to disk and renames it over the
// file. Raises EFileError ("Cannot create file ...") when that fails; the old file stays whole.
void ReplaceFileAtomically(const QString& nativePath, const QByteArray& bytes,
                           const QString& windowsPathForMessages);
