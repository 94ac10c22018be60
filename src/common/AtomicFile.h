#pragma once
// Whole-file reading and writing for the files the program keeps (settings files): a save
// replaces the file in one step, so a crash or a full disk never leaves half a file behind.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

// A file that could not be read or written; the message names the Windows path and carries the
// system's text. what() is UTF-8. ErrorCode is the Windows error code where the system gave one
// (112 for a full disk), otherwise 0.
class EFileError : public std::runtime_error {
 public:
  explicit EFileError(const QString& message, std::uint32_t errorCode = 0)
      : std::runtime_error(message.toStdString()), FErrorCode(errorCode) {}
  std::uint32_t ErrorCode() const { return FErrorCode; }

 private:
  std::uint32_t FErrorCode;
};

// The whole content of the file, or none when it does not exist. Raises EFileError
// ("Cannot open file ...") when it exists but cannot be read, a folder of that name included.
std::optional<QByteArray> ReadFileIfExists(const QString& nativePath,
                                           const QString& windowsPathForMessages);

// Writes bytes to a temporary file in the same folder, flushes it to disk and renames it over the
// file, every step checked. Raises EFileError ("Cannot create file \"<path>\". <system text>",
// with the Windows code) when any step fails; the old file then stays as it was and no temporary
// file is left.
void ReplaceFileAtomically(const QString& nativePath, const QByteArray& bytes,
                           const QString& windowsPathForMessages);
