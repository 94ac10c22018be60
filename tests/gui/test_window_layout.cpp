// Where the windows open on a 1280 x 1024 screen, the side menu by keyboard, the address chooser
// with many addresses, and what screen readers hear on the dashboard.
#include <QAccessible>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/DashboardRows.h"
#include "app/FormAbout.h"
#include "server/FormMultipleIPAddresses.h"
#include "server/FormServerBufferSettings.h"
#include "settings/FormAutoUpdateSettings.h"
#include "settings/FormNotificationServiceSettings.h"
#include "settings/FormOptions.h"
#include "settings/FormServiceMonitorSettings.h"
#include "support/DashboardFixture.h"

namespace {

QRect Available() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

bool Inside(const QWidget& window) {
  return Available().contains(window.frameGeometry());
}

QStringList Addresses(int count) {
  QStringList addresses;
  for (int i = 0; i < count; ++i) addresses << QStringLiteral("10.%1.0.%2").arg(i).arg(i + 1);
  return addresses;
}

struct CentredDialog {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> make;
};

template <class Dialog>
std::unique_ptr<QWidget> Make() {
  return std::make_unique<Dialog>();
}

const CentredDialog kCentredOnMain[] = {
    {"About", Make<TfrmAbout>},
    {"Multiple IP Addresses",
     [] { return std::make_unique<TfrmMultipleIPAddresses>(Addresses(2)); }},
    {"Server Performance Boost", Make<TfrmServerBufferSettings>},
    {"Options", Make<TfrmOptions>},
    {"Service Monitor Settings", Make<TfrmServiceMonitorSettings>},
    {"Auto Update Settings", Make<TfrmAutoUpdateSettings>},
    {"Notification Service Settings", Make<TfrmNotificationSettings>},
};

}  // namespace

class WindowLayout : public QObject {
  Q_OBJECT
 private slots:
  void mainWindowOpensCentredOnTheScreen();
  void dialogsOpenCentredOnTheMainWindowAndWhollyOnScreen();
  void sideMenuPagesFollowTheKeyboard();
  void chooserShowsTenAddressesAtFullHeightAndScrollsBeyondTheScreen();
  void dashboardControlsHaveNamesForScreenReaders();
};

void WindowLayout::mainWindowOpensCentredOnTheScreen() {
  TestMachine machine;
  TfrmMain window;
  window.show();
  QCOMPARE(window.frameGeometry().center(), Available().center());
}

// The main window moved to the screen's corner: a tall dialog centred on it would stick out above.
void WindowLayout::dialogsOpenCentredOnTheMainWindowAndWhollyOnScreen() {
  TestMachine machine;
  TfrmMain window;
  window.show();
  for (const QPoint& mainAt : {QPoint(300, 200), QPoint(0, 0)}) {
    window.move(mainAt);
    for (const CentredDialog& entry : kCentredOnMain) {
      std::unique_ptr<QWidget> dialog = entry.make();
      dialog->show();
      QVERIFY2(Inside(*dialog), entry.name);
      QRect centred = dialog->frameGeometry();
      centred.moveCenter(window.frameGeometry().center());
      if (Available().contains(centred)) QVERIFY2(dialog->frameGeometry() == centred, entry.name);
    }
  }
}

void WindowLayout::sideMenuPagesFollowTheKeyboard() {
  TestMachine machine;
  TfrmMain window;
  window.show();
  auto* menu = Child<QListWidget>(window, "MenuGroup");
  menu->setFocus();
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Down);
  QCOMPARE(menu->currentRow(), 2);
  QCOMPARE(Child<QLabel>(window, "HeaderPanel")->text(), QString("Caller ID Service"));
  QTest::keyClick(menu, Qt::Key_Down);  // the hidden Contacts Sync item is passed over
  QCOMPARE(Child<QLabel>(window, "HeaderPanel")->text(), QString("Courierbay Service"));
  window.ShowHelpForPage();
  QCOMPARE(machine.host().launches().back().parameters,
           std::wstring(L"\"index.html?Courierbay.html\""));
}

void WindowLayout::chooserShowsTenAddressesAtFullHeightAndScrollsBeyondTheScreen() {
  TestMachine machine;
  for (int count : {10, 80}) {
    TfrmMultipleIPAddresses chooser(Addresses(count));
    chooser.show();
    QVERIFY(Inside(chooser));
    const auto choices = chooser.findChildren<QRadioButton*>();
    QCOMPARE(choices.size(), count);
    for (QRadioButton* choice : choices) QCOMPARE(choice->height(), choice->sizeHint().height());
    auto* list = chooser.findChild<QScrollArea*>("sbxIPAddresses");
    QCOMPARE(list->verticalScrollBar()->maximum() > 0, count == 80);
  }
}

void WindowLayout::dashboardControlsHaveNamesForScreenReaders() {
  TestMachine machine;
  TfrmMain window;
  window.show();
  auto name = [&](const QString& objectName) {
    return QAccessible::queryAccessibleInterface(Child<QWidget>(window, objectName))
        ->text(QAccessible::Name);
  };
  QCOMPARE(name("btnStartServer"), QString("Start Ringlark Server"));
  QCOMPARE(name("btnUninstallCourierbay"), QString("Uninstall Courierbay"));
  QCOMPARE(name("btnCourierbayQueue"), QString("Courierbay Queue"));
  QCOMPARE(name("lblServerStatus"), QString("Checking service status..."));
  QCOMPARE(name("lblServerVersion"), QString("Ringlark 5 Server version"));
  for (int row = 0; row < 8; ++row) {
    const QString infix = DashboardRows()[std::size_t(row)].infix;
    for (const char* action : {"Install", "Start", "Stop", "Uninstall"})
      QVERIFY(name(QStringLiteral("btn%1%2").arg(action, infix)).contains(' '));
    auto* version = Child<QLabel>(window, QStringLiteral("lbl%1Version").arg(infix));
    if (version->isVisibleTo(&window))
      QVERIFY2(version->fontMetrics().horizontalAdvance(version->text()) <=
                   version->contentsRect().width(),
               qPrintable(infix));
  }
}

// A screen of the administrator's size; the offscreen platform reads it from a file.
int main(int argc, char** argv) {
  const QString config = QDir::temp().filePath(QStringLiteral("rl-screen-1280x1024.json"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(R"({"screens":[{"name":"S","x":0,"y":0,"width":1280,"height":1024,)"
                 R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})") < 0)
    return 2;
  file.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
  QApplication app(argc, argv);
  WindowLayout test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_window_layout.moc"
