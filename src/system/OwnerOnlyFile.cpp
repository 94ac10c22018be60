#include "system/OwnerOnlyFile.h"

#include <QFile>
#include <QStringList>
#include <QtGlobal>
#include <filesystem>
#include <system_error>

#include "platform/EntryTrust.h"
#include "platform/OsError.h"
#include "platform/OwnerOnlyAccess.h"
#include "platform/WindowsHost.h"
#include "system/ProgramFolders.h"
#include "system/WideText.h"

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

std::filesystem::path pathOf(const QString& path) {
  return std::filesystem::path(path.toStdU16String());
}

// The trusted root of a secret in the program's own folder, as the host opens it.
std::filesystem::path rootOf(const QString& path) {
  auto& host = platform::host();
  const QString root = trustedRootOf(qtext(host.windowsPath(pathOf(path))));
  return root.isEmpty() ? std::filesystem::path() : host.nativePath(wide(root));
}

QString sharingOf(const platform::Dacl& dacl) {
  const std::wstring user = platform::host().currentUserSid();
  if (!platform::trustedSecretOwner(dacl.owner, user))
    return QStringLiteral("belongs to %1").arg(qtext(platform::accountNames({dacl.owner})));
  const auto others = platform::otherAccessors(dacl, user);
  return others.empty() ? QString()
                        : QStringLiteral("may be read or changed by %1")
                              .arg(qtext(platform::accountNames(others)));
}

struct Shared {
  QString why;
};

OwnerOnlyContent readOnMachine(const QString& path, qint64 maxBytes) {
  OwnerOnlyContent content;
  try {
    const auto bytes = platform::host().readFile(
        pathOf(path), rootOf(path), std::uint64_t(maxBytes), [](const platform::Dacl& dacl) {
          if (const QString why = sharingOf(dacl); !why.isEmpty()) throw Shared{why};
        });
    if (bytes)
      content.bytes = QByteArray(bytes->data(), qsizetype(bytes->size()));
    else
      content.unreadable =
          QString::fromStdString(platform::windowsErrorText(platform::kErrorFileNotFound));
  } catch (const Shared& shared) {
    content.shared = shared.why;
  } catch (const platform::OsError& error) {
    content.unreadable = QString::fromStdString(error.systemText());
  }
  return content;
}

// The setup tools' files, without a machine: the mode of the open file.
OwnerOnlyContent readByMode(const QString& path, qint64 maxBytes) {
  OwnerOnlyContent content;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    content.unreadable = file.errorString();
    return content;
  }
#ifndef Q_OS_WIN
  struct stat info {};
  if (::fstat(file.handle(), &info) != 0 || (info.st_mode & (S_IRGRP | S_IROTH)) != 0) {
    content.shared = QStringLiteral("may be read by group or others");
    return content;
  }
#endif
  if (file.size() > maxBytes) {
    content.unreadable =
        QString::fromStdString(platform::windowsErrorText(platform::kErrorFileTooLarge));
    return content;
  }
  content.bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) content.unreadable = file.errorString();
  return content;
}

QString writeByMode(const QString& path, const QByteArray& bytes) {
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
  if (written) std::filesystem::rename(pathOf(part), pathOf(path), error);
  if (written && !error) return {};
  QFile::remove(part);
  return written ? QString::fromStdString(error.message()) : failure;
}

}  // namespace

OwnerOnlyContent readOwnerOnly(const QString& path, qint64 maxBytes) {
  return platform::hostIsSet() ? readOnMachine(path, maxBytes) : readByMode(path, maxBytes);
}

QString ownerOnlyRemedy() {
#ifdef Q_OS_WIN
  return QStringLiteral(
      "let Administrators own it and only its owner, SYSTEM and Administrators read or change it");
#else
  return QStringLiteral("make it readable by its owner only (mode 0600)");
#endif
}

QString writeOwnerOnly(const QString& path, const QByteArray& bytes) {
  if (!platform::hostIsSet()) return writeByMode(path, bytes);
  try {
    platform::host().replaceFile(pathOf(path),
                                 std::string_view(bytes.constData(), std::size_t(bytes.size())),
                                 rootOf(path), platform::NewFileAccess::OwnerOnly);
    return {};
  } catch (const platform::OsError& error) {
    return QString::fromStdString(error.systemText());
  }
}
