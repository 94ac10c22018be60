#include "widgets/Application.h"

#include "widgets/ErrorReport.h"

// The last resort, for event handlers of the program's own (a handler connected through
// Reported() never lets an exception reach here). The receiver is named before the event is
// delivered: a handler that raises may have deleted it.
bool Application::notify(QObject* receiver, QEvent* event) {
  const QString name = receiver ? receiverName(receiver) : QString();
  const int type = event ? int(event->type()) : 0;
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    reportCurrentException(QStringLiteral("Event: %1\nReceiver: %2").arg(type).arg(name));
  }
  return false;
}
