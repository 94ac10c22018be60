#include "widgets/Application.h"

#include "widgets/ErrorReport.h"

// The last resort, for event handlers of the program's own (a handler connected through
// reported() never lets an exception reach here). The receiver is named before the event is
// delivered, as cheaply as every event allows: a handler that raises may have deleted it. The
// event lives until this returns, and is read only then (another thread may have posted it).
bool Application::notify(QObject* receiver, QEvent* event) {
  const QString name = receiver ? receiver->objectName() : QString();
  const QMetaObject* kind = receiver ? receiver->metaObject() : nullptr;
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    const QString named = name.isEmpty() && kind ? QString::fromLatin1(kind->className()) : name;
    reportCurrentException(
        QStringLiteral("Event: %1\nReceiver: %2").arg(event ? int(event->type()) : 0).arg(named));
  }
  return false;
}
