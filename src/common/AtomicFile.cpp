#include "common/AtomicFile.h"

#include <QFile>
#include <QSaveFile>

namespace {

[[noreturn]] void RaiseCannotCreate(const QString& windowsPath, const QString& systemText) {
  throw EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(windowsPath, systemText));
}

[[noreturn]] void RaiseCannotOpen(const QString& windowsPath, const QString& systemText) {
  throw EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(windowsPath, systemText));
}

// Renaming over a file needs only the folder's permission, so a read-only file would be replaced
// where Windows refuses to write it. Opening it for appending asks for the file's own permission
// without changing it.
void RequireWritableIfExists(const QString& nativePath, const QString& windowsPath) {
  QFile existing(nativePath);
  if (existing.exists() && !existing.open(QIODevice::Append))
    RaiseCannotCreate(windowsPath, existing.errorString());
}

}  // namespace

std::optional<QByteArray> ReadFileIfExists(const QString& nativePath,
                                           const QString& windowsPathForMessages) {
  QFile file(nativePath);
  if (!file.exists()) return std::nullopt;
  if (!file.open(QIODevice::ReadOnly)) RaiseCannotOpen(windowsPathForMessages, file.errorString());
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    RaiseCannotOpen(windowsPathForMessages, file.errorString());
  return bytes;
}

void ReplaceFileAtomically(const QString& nativePath, const QByteArray& bytes,
                           const QString& windowsPathForMessages) {
  RequireWritableIfExists(nativePath, windowsPathForMessages);
  QSaveFile file(nativePath);
  // QSaveFile flushes the temporary file to disk in commit() before renaming it; on any failure
  // it removes the temporary file and leaves the old one alone.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    RaiseCannotCreate(windowsPathForMessages, file.errorString());
}
