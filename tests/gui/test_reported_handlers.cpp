// An exception raised by a handler connected through Reported() ends in the error window at the
// handler, never inside Qt's frames (built without exception support): the click returns, and
// the button, its action and the window go on working.
#include <QAction>
#include <QPushButton>
#include <QtTest>
#include <stdexcept>

#include "support/ModalAnswerer.h"
#include "widgets/Reported.h"

namespace {

class Window : public QWidget {
 public:
  void refuse(bool) { throw std::runtime_error("The server refused."); }
};

}  // namespace

class ReportedHandlers : public QObject {
  Q_OBJECT
 private slots:
  void anExceptionIsReportedWhereItArises_data();
  void anExceptionIsReportedWhereItArises();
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

QTEST_MAIN(ReportedHandlers)
#include "test_reported_handlers.moc"
