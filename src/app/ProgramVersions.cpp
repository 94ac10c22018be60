#include "app/ProgramVersions.h"

#include <QFileInfo>

#include "system/SystemRoutines.h"

QString ProgramVersions::of(Service service) {
  const QString executable = QString::fromLatin1(serviceRow(service).executable);
  const QFileInfo file(nativeFileName(executable));
  Known& known = m_known[service];
  if (!file.isFile()) {
    known = {};
    return QStringLiteral("n/a");
  }
  if (file.size() != known.size || file.lastModified() != known.modified)
    known = {file.size(), file.lastModified(), getFileVersion(executable)};
  return known.version;
}
