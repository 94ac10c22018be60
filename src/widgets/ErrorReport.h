#pragma once
// The top-level error report: an exception that reaches the program's last handler ends in one
// error window with its message and a copyable report; the program keeps running.
#include <QString>

class QObject;

void showErrorReport(const QString& message, const QString& report);

// Reports the exception being handled (call inside a catch block); context says what was going on.
void reportCurrentException(const QString& context);

// The object whose handler raised, as the report names it, and the report's line with it. Taken
// before the handler runs: a handler that raises may have deleted its receiver.
QString receiverName(const QObject* receiver);
QString receiverContext(const QObject* receiver);
