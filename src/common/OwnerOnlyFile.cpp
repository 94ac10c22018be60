#include "common/OwnerOnlyFile.h"

#include <QtGlobal>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

bool GroupOrOthersMayRead([[maybe_unused]] const QFile& file) {
#ifdef Q_OS_UNIX
  struct stat info {};
  if (::fstat(file.handle(), &info) != 0) return true;
  return (info.st_mode & (S_IRGRP | S_IROTH)) != 0;
#else
  return false;
#endif
}

QString WriteOwnerOnly(const QString& path, const QByteArray& bytes) {
  const QString part = path + QStringLiteral(".new");
  QFile::remove(part);  // a leftover of an interrupted write
  QFile file(part);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    return file.errorString();
  const bool written = file.write(bytes) == bytes.size() && file.flush();
  const QString failure = file.errorString();
  file.close();
  std::error_code error;
  if (written)
    std::filesystem::rename(std::filesystem::path(part.toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), error);
  if (written && !error) return {};
  QFile::remove(part);
  return written ? QString::fromStdString(error.message()) : failure;
}
