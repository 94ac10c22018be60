#include "app/ServiceLogTail.h"

#include <QFile>

#include "app/ServiceTable.h"
#include "system/SystemRoutines.h"

namespace {
// Only the end of the file is read: a log may have grown for years.
constexpr qint64 kTailBytes = 16 * 1024;
}  // namespace

QString serviceLogPath(const QString& serverFolder, Service row) {
  const QString logName = QString::fromLatin1(serviceRow(row).logName);
  if (logName.isEmpty()) return QString();
  return includeTrailingPathDelimiter(serverFolder) + QStringLiteral("Logs\\") + logName +
         QStringLiteral(".log");
}

QStringList lastLogLines(const QString& serverFolder, Service row, int count) {
  const QString path = serviceLogPath(serverFolder, row);
  if (path.isEmpty()) return {};
  QFile file(nativeFileName(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const qint64 start = std::max<qint64>(0, file.size() - kTailBytes);
  file.seek(start);
  QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  if (start > 0 && !lines.isEmpty()) lines.removeFirst();  // cut in the middle
  for (QString& line : lines) line = line.trimmed();
  lines.removeAll(QString());
  return lines.mid(std::max<qsizetype>(0, lines.size() - count));
}
