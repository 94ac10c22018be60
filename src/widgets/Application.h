#pragma once
#include <QApplication>

// The program's application object: an exception escaping an event handler ends in one error
// window with its message and a copyable report; the program keeps running.
class Application : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};
