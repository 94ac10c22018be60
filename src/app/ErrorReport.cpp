#include "app/ErrorReport.h"

#include <QMessageBox>
#include <typeinfo>

void ShowErrorReport(const QString& message, const QString& report) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::Ok);
  box.setDetailedText(report);
  box.exec();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    const QString message = QString::fromUtf8(error.what());
    ShowErrorReport(message, QStringLiteral("Exception class: %1\nEvent: %2\nReceiver: %3\n\n%4")
                                 .arg(QString::fromUtf8(typeid(error).name()))
                                 .arg(int(event->type()))
                                 .arg(receiver->objectName(), message));
  }
  return false;
}
