#include "system/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <string_view>

#include "platform/OsError.h"
#include "platform/WindowsHost.h"

namespace {

[[noreturn]] void raiseCannotOpen(const QString& windowsPath, const QString& systemText,
                                  std::uint32_t errorCode = 0) {
  throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(windowsPath, systemText),
                  errorCode);
}

}  // namespace

std::optional<QByteArray> readFileIfExists(const QString& nativePath,
                                           const QString& windowsPathForMessages) {
  const QFileInfo info(nativePath);
  if (!info.exists()) return std::nullopt;
  // Windows refuses to open a folder as a file with "access denied".
  if (info.isDir())
    raiseCannotOpen(
        windowsPathForMessages,
        QString::fromStdString(platform::windowsErrorText(platform::kErrorAccessDenied)),
        platform::kErrorAccessDenied);
  QFile file(nativePath);
  if (!file.open(QIODevice::ReadOnly)) raiseCannotOpen(windowsPathForMessages, file.errorString());
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    raiseCannotOpen(windowsPathForMessages, file.errorString());
  return bytes;
}

void replaceFileAtomically(const QString& nativePath, const QByteArray& bytes,
                           const QString& windowsPathForMessages) {
  try {
    platform::host().replaceFile(std::filesystem::path(nativePath.toStdU16String()),
                                 std::string_view(bytes.constData(), std::size_t(bytes.size())));
  } catch (const platform::OsError& error) {
    throw FileError(QStringLiteral("Cannot create file \"%1\". %2")
                        .arg(windowsPathForMessages, QString::fromStdString(error.systemText())),
                    error.code());
  }
}
