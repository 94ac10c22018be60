#include "system/AtomicFile.h"

#include <filesystem>
#include <string_view>

#include "platform/OsError.h"
#include "platform/WindowsHost.h"
#include "system/ProgramFolders.h"

namespace {

std::filesystem::path pathOf(const QString& nativePath) {
  return std::filesystem::path(nativePath.toStdU16String());
}

// The trusted root of a file of the program's folders, as the host opens it.
std::filesystem::path rootOf(const QString& windowsPath) {
  const QString root = trustedRootOf(windowsPath);
  return root.isEmpty() ? std::filesystem::path()
                        : platform::host().nativePath(root.toStdWString());
}

QString systemText(const platform::OsError& error, const FileSizeLimit* limit) {
  if (error.code() == platform::kErrorReparsePointEncountered)
    return QStringLiteral(
        "It is reached through a junction or link, which Control Center does not "
        "follow; delete the link.");
  if (error.code() == platform::kErrorFileTooLarge && limit)
    return QStringLiteral("The file is larger than %1 MB, the most a %2 may hold.")
        .arg(limit->bytes / (1024 * 1024))
        .arg(QString::fromLatin1(limit->kind));
  return QString::fromStdString(error.systemText());
}

}  // namespace

std::optional<QByteArray> readFileIfExists(const QString& nativePath,
                                           const QString& windowsPathForMessages,
                                           const FileSizeLimit& limit) {
  try {
    const auto bytes = platform::host().readFile(pathOf(nativePath), rootOf(windowsPathForMessages),
                                                 std::uint64_t(limit.bytes));
    if (!bytes) return std::nullopt;
    return QByteArray(bytes->data(), qsizetype(bytes->size()));
  } catch (const platform::OsError& error) {
    throw FileError(QStringLiteral("Cannot open file \"%1\". %2")
                        .arg(windowsPathForMessages, systemText(error, &limit)),
                    error.code());
  }
}

void replaceFileAtomically(const QString& nativePath, const QByteArray& bytes,
                           const QString& windowsPathForMessages) {
  try {
    platform::host().replaceFile(pathOf(nativePath),
                                 std::string_view(bytes.constData(), std::size_t(bytes.size())),
                                 rootOf(windowsPathForMessages));
  } catch (const platform::OsError& error) {
    throw FileError(QStringLiteral("Cannot create file \"%1\". %2")
                        .arg(windowsPathForMessages, systemText(error, nullptr)),
                    error.code());
  }
}
