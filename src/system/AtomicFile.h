#pragma once
// Whole-file reading and writing for the files the program keeps (settings files): a save
// replaces the file in one step, so a crash or a full disk never leaves half a file behind.
// Neither follows a junction or link: one at the file's name is refused, and so is one on the
// way below the system folder when the file lies in one of the program's folders.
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

// The most a file of a kind may hold, and the kind's name for the message ("settings file").
struct FileSizeLimit {
  qint64 bytes;
  const char* kind;
};
// Settings files are a few kilobytes; a larger file is no settings file, and is not read.
inline constexpr FileSizeLimit kSettingsFileLimit = {4 * 1024 * 1024, "settings file"};

// The whole content of the file, or none when it does not exist. Raises FileError
// ("Cannot open file ...") when it exists but cannot be read, a folder of that name included,
// and when it holds more than the limit.
std::optional<QByteArray> readFileIfExists(const QString& nativePath,
                                           const QString& windowsPathForMessages,
                                           const FileSizeLimit& limit);

// Writes bytes to a temporary file in the same folder, flushes it to disk and renames it over the
// file, every step checked. Raises FileError ("Cannot create file \"<path>\". <system text>",
// with the Windows code) when any step fails; the old file then stays as it was and no temporary
// file is left.
void replaceFileAtomically(const QString& nativePath, const QByteArray& bytes,
                           const QString& windowsPathForMessages);
