// An exception raised by a handler connected through Reported() ends in the error window at the
// handler, never inside Qt's frames (built without exception support): the click returns, and
// the button, its action and the window go on working. A handler that deletes its receiver and
// then raises is reported with the receiver's name, taken before the handler ran.
#include <QAction>
#include <QPushButton>
#include <QtTest>
#include <stdexcept>

#include "support/ModalAnswerer.h"
#include "widgets/Application.h"
#include "widgets/Reported.h"

namespace {

class Window : public QWidget {
 public:
  void refuse(bool) { throw std::runtime_error("The server refused."); }
};

// Deletes itself on the first event of the user's kind, then raises.
class Doomed : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    delete this;
    throw std::runtime_error("The window went away.");
  }
};

}  // namespace

class ReportedHandlers : public QObject {
  Q_OBJECT
 private slots:
  void anExceptionIsReportedWhereItArises_data();
  void anExceptionIsReportedWhereItArises();
  void aReceiverDeletedByItsHandlerIsNamedInTheReport_data();
  void aReceiverDeletedByItsHandlerIsNamedInTheReport();
};

void ReportedHandlers::anExceptionIsReportedWhereItArises_data() {
  QTest::addColumn<bool>("member");
  QTest::newRow("a member function") << true;
  QTest::newRow("a function object") << false;
}

void ReportedHandlers::anExceptionIsReportedWhereItArises() {
  QFETCH(bool, member);
  Window window;
  auto* button = new QPushButton(QStringLiteral("Go"), &window);
  auto* action = new QAction(&window);
  if (member) {
    QObject::connect(button, &QPushButton::clicked, &window, reported(&window, &Window::refuse));
    QObject::connect(action, &QAction::triggered, &window, reported(&window, &Window::refuse));
  } else {
    const auto refuse = [] { throw std::runtime_error("The server refused."); };
    QObject::connect(button, &QPushButton::clicked, &window, reported(&window, refuse));
    QObject::connect(action, &QAction::triggered, &window, reported(&window, refuse));
  }
  window.show();
  ModalAnswerer answerer;
  for (int round = 0; round < 2; ++round) {  // the second proves Qt's state was left whole
    QTest::mouseClick(button, Qt::LeftButton);
    action->trigger();
  }
  QCOMPARE(answerer.texts(), QStringList(4, QStringLiteral("The server refused.")));
  QVERIFY(!button->isDown());
}

void ReportedHandlers::aReceiverDeletedByItsHandlerIsNamedInTheReport_data() {
  QTest::addColumn<bool>("connected");
  QTest::newRow("an event handler (the application's last resort)") << false;
  QTest::newRow("a handler connected through reported()") << true;
}

void ReportedHandlers::aReceiverDeletedByItsHandlerIsNamedInTheReport() {
  QFETCH(bool, connected);
  ModalAnswerer answerer;
  auto* doomed = new Doomed;
  doomed->setObjectName(QStringLiteral("frmDoomed"));
  if (connected) {
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, doomed, reported(doomed, [doomed] {
      QEvent event(QEvent::User);
      doomed->event(&event);
    }));
    timer.start(0);
    QVERIFY(QTest::qWaitFor([&] { return !answerer.seen.isEmpty(); }));
  } else {
    QEvent event(QEvent::User);
    QApplication::sendEvent(doomed, &event);
  }
  QCOMPARE(answerer.texts(), QStringList{QStringLiteral("The window went away.")});
  QVERIFY2(answerer.seen[0].detailedText.contains(QStringLiteral("Receiver: frmDoomed")),
           qPrintable(answerer.seen[0].detailedText));
}

// The program's application, whose last resort reports what escapes an event handler.
int main(int argc, char** argv) {
  Application app(argc, argv);
  ReportedHandlers test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "test_reported_handlers.moc"
