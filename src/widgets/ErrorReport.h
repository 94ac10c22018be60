#pragma once
#include <QApplication>

// The top-level error report: an exception escaping an event handler ends in one error window
// with its message and a copyable report; the program keeps running.
class TApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

void ShowErrorReport(const QString& message, const QString& report);

// Reports the exception being handled (call inside a catch block); context says what was going on.
void ReportCurrentException(const QString& context);
