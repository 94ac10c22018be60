#pragma once
// The version of each service's program file, read from the file again only when its size or
// modification time changed: a version read opens the whole file, a look at its size does not.
#include <QDateTime>
#include <QString>

#include "app/ServiceTable.h"

class ProgramVersions {
 public:
  // "n/a" when the program file is missing.
  QString of(Service service);

 private:
  struct Known {
    qint64 size = -1;
    QDateTime modified;
    QString version;
  };
  PerService<Known> m_known;
};
