#include "system/OwnerOnlyFile.h"

#include <QtGlobal>
#include <cstdint>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/OsError.h"
#include "platform/OwnerOnlyAccess.h"
#else
#include <sys/stat.h>
#endif

namespace {
#ifdef Q_OS_WIN
constexpr std::uint32_t kFullControl = 0x1F01FF;

std::wstring windowsName(const QString& path) {
  return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
}

// The new file's DACL: its owner, SYSTEM and Administrators, nothing inherited from the folder.
QString keepToOwner(const QString& path) {
  try {
    const std::wstring name = windowsName(path);
    const std::wstring owner = platform::host().namedFileDacl(name).owner;
    platform::host().setNamedFileDacl(name,
                                      {{platform::Ace::Allowed, 0, kFullControl, owner},
                                       {platform::Ace::Allowed, 0, kFullControl, L"S-1-5-18"},
                                       {platform::Ace::Allowed, 0, kFullControl, L"S-1-5-32-544"}},
                                      platform::DaclProtection::Protect);
    return {};
  } catch (const platform::OsError& error) {
    return QString::fromStdString(error.what());
  }
}
#else
QString keepToOwner(const QString&) {
  return {};
}  // the creation mode already does
#endif
}  // namespace

QString otherReaders(const QFile& file) {
#ifdef Q_OS_WIN
  QStringList readers;
  for (const std::wstring& sid :
       platform::otherReaders(platform::host().namedFileDacl(windowsName(file.fileName()))))
    readers << QString::fromStdWString(sid);
  return readers.join(QStringLiteral(", "));
#else
  struct stat info {};
  const bool shared =
      ::fstat(file.handle(), &info) != 0 || (info.st_mode & (S_IRGRP | S_IROTH)) != 0;
  return shared ? QStringLiteral("group or others") : QString();
#endif
}

QString ownerOnlyRemedy() {
#ifdef Q_OS_WIN
  return QStringLiteral("let only its owner, SYSTEM and Administrators read it");
#else
  return QStringLiteral("make it readable by its owner only (mode 0600)");
#endif
}

QString writeOwnerOnly(const QString& path, const QByteArray& bytes) {
  const QString part = path + QStringLiteral(".new");
  QFile::remove(part);  // a leftover of an interrupted write
  QFile file(part);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    return file.errorString();
  QString failure = keepToOwner(part);
  const bool written = failure.isEmpty() && file.write(bytes) == bytes.size() && file.flush();
  if (failure.isEmpty()) failure = file.errorString();
  file.close();
  std::error_code error;
  if (written)
    std::filesystem::rename(std::filesystem::path(part.toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), error);
  if (written && !error) return {};
  QFile::remove(part);
  return written ? QString::fromStdString(error.message()) : failure;
}
