#pragma once
// Whole-file reading and writing for the files the program keeps (settings files): a save
// replaces the file in one step, so a crash or a full disk never leaves half a file behind.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

// A file that could not be read or written; the message names the Windows path and carries the
// system's text. what() is UTF-8. errorCode is the Windows error code where the system gave one
// (112 for a full disk), otherwise 0.
class FileError : public std::runtime_error {
 public:
  explicit FileError(const QString& message, std::uint32_t errorCode = 0)
      : std::runtime_error(message.toStdString()), m_errorCode(errorCode) {}
  std::uint32_t errorCode() const { return m_errorCode; }

 private:
  std::uint32_t m_errorCode;
};

// The whole content of the file, or none when it does not exist. Raises FileError
// ("Cannot open file ...") when it exists but cannot be read, a folder of that name included.
std::optional<QByteArray> readFileIfExists(const QString& nativePath,
                                           const QString& windowsPathForMessages);

// Writes bytes to a temporary file in the same folder, flushes it to disk and renames it over the
// file, every step checked. Raises FileError ("Cannot create file \"<path>\". <system text>",
// with the Windows code) when any step fails; the old file then stays as it was and no temporary
// file is left.
void replaceFileAtomically(const QString& nativePath, const QByteArray& bytes,
                           const QString& windowsPathForMessages);
