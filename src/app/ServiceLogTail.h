#pragma once
// The last lines of a service's log: the services write one text file per log name in the
// server folder's Logs folder, the file the Logs button's viewer shows.
#include <QStringList>

#include "app/ServiceTable.h"

QString serviceLogPath(const QString& serverFolder, Service row);  // empty: the row has no log
// At most count lines, the last one last; none when the row has no log or it cannot be read.
QStringList lastLogLines(const QString& serverFolder, Service row, int count);
