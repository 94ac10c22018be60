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

#include "app/AboutDialog.h"
#include "app/ServiceTable.h"
#include "courierbay/EmailTemplateEditorDialog.h"
#include "database/ProductDatabase.h"
#include "server/MultipleIPAddressesDialog.h"
#include "server/ServerBufferSettingsDialog.h"
#include "server/ServerSettingsDialog.h"
#include "settings/AutoUpdateSettingsDialog.h"
#include "settings/ContactsSyncSettingsDialog.h"
#include "settings/NotificationSettingsDialog.h"
#include "settings/OptionsDialog.h"
#include "settings/ServiceMonitorSettingsDialog.h"
#include "support/DashboardFixture.h"
#include "support/DialogCatalogue.h"
#include "support/ModalAnswerer.h"

namespace {

QRect available() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

bool inside(const QWidget& window) {
  return available().contains(window.frameGeometry());
}

QStringList Addresses(int count) {
  QStringList addresses;
  for (int i = 0; i < count; ++i) addresses << QStringLiteral("10.%1.0.%2").arg(i).arg(i + 1);
  return addresses;
}

// The widgets Tab visits, in its order; parts of a composite control (a spin box's edit, a tab
// widget's bar) count as the control.
QList<QWidget*> tabChain(QWidget& window) {
  QList<QWidget*> chain;
  QWidget* widget = &window;
  while ((widget = widget->nextInFocusChain()) != &window) {
    const bool part = widget->objectName().startsWith(QLatin1String("qt_")) ||
                      qobject_cast<QTabWidget*>(widget) || qobject_cast<QScrollArea*>(widget);
    if (!part && widget->isVisible() && widget->isEnabled() &&
        (widget->focusPolicy() & Qt::TabFocus))
      chain << widget;
  }
  return chain;
}

// Reading order: the dialog's content top to bottom, left to right, then its button column at
// the right edge top to bottom.
bool visuallyBefore(QWidget& window, QWidget* a, QWidget* b) {
  auto key = [&](QWidget* widget) {
    const QPoint at = widget->mapTo(&window, QPoint(0, 0));
    return std::tuple(at.x() > window.width() * 7 / 10, at.y(), at.x());
  };
  return key(a) < key(b);
}

}  // namespace

class WindowLayout : public QObject {
  Q_OBJECT
 private slots:
  void mainWindowOpensCentredOnTheScreen();
  void dialogsOpenCentredOnTheMainWindowAndWhollyOnScreen();
  void showModalDialogPlacesEachDialogAsItAsks();
  void sideMenuPagesFollowTheKeyboard();
  void chooserShowsTenAddressesAtFullHeightAndScrollsBeyondTheScreen();
  void chooserKeepsTheCurrentAddressAndFollowsTheArrowKeys();
  void dashboardControlsHaveNamesForScreenReaders();
  void pageButtonsAreWideEnoughForTheirCaptions();
  void tabFollowsTheVisualOrderInEveryDialog();
};

void WindowLayout::mainWindowOpensCentredOnTheScreen() {
  TestMachine machine;
  MainWindow window;
  window.show();
  QCOMPARE(window.frameGeometry().center(), available().center());
}

// The main window moved to the screen's corner: a tall dialog centred on it would stick out above.
void WindowLayout::dialogsOpenCentredOnTheMainWindowAndWhollyOnScreen() {
  TestMachine machine;
  MainWindow window;
  window.show();
  for (const QPoint& mainAt : {QPoint(300, 200), QPoint(0, 0)}) {
    window.move(mainAt);
    for (const CentredDialog& entry : centredOnMainDialogs()) {
      std::unique_ptr<QWidget> dialog = entry.make();
      dialog->show();
      QVERIFY2(inside(*dialog), entry.name);
      QRect centred = dialog->frameGeometry();
      centred.moveCenter(window.frameGeometry().center());
      if (available().contains(centred)) QVERIFY2(dialog->frameGeometry() == centred, entry.name);
    }
  }
}

// What the program opens goes through showModalDialog: owned by the window it is opened from and
// placed at its first show, on the main window or, where the dialog asks, on the screen.
void WindowLayout::showModalDialogPlacesEachDialogAsItAsks() {
  TestMachine machine;
  MainWindow window;
  window.show();
  window.move(40, 30);
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QRect frame;
  QWidget* owner = nullptr;
  ModalAnswerer answerer;
  answerer.onDialog = [&](QWidget* dialog) {
    frame = dialog->frameGeometry();
    owner = dialog->parentWidget();
    dialog->close();
  };
  showModalDialog<AboutDialog>();
  QCOMPARE(owner, &window);
  QCOMPARE(frame.center(), window.frameGeometry().center());
  showModalDialog<EmailTemplateEditorDialog>(nullptr, QString(), 0);  // opens on the screen
  QCOMPARE(owner, &window);
  QCOMPARE(frame.center(), available().center());
  QVERIFY(frame.center() != window.frameGeometry().center());
}

void WindowLayout::sideMenuPagesFollowTheKeyboard() {
  TestMachine machine;
  MainWindow window;
  window.show();
  auto* menu = child<QListWidget>(window, "MenuGroup");
  menu->setFocus();
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Down);
  QCOMPARE(menu->currentRow(), 2);
  QCOMPARE(child<QLabel>(window, "HeaderPanel")->text(), QString("Caller ID Service"));
  QTest::keyClick(menu, Qt::Key_Down);  // the hidden Contacts Sync item is passed over
  QCOMPARE(child<QLabel>(window, "HeaderPanel")->text(), QString("Courierbay Service"));
  window.showHelpForPage();
  QCOMPARE(machine.host().launches().back().parameters,
           std::wstring(L"\"index.html?Courierbay.html\""));
  // Neither the last key nor type-ahead reaches a hidden item.
  const struct {
    QList<int> keys;
    QString typed, header;
  } moves[] = {{{Qt::Key_End}, {}, "Service Monitor"},
               {{Qt::Key_Home}, "Cont", "Courierbay Service"},
               {{Qt::Key_Home}, "Sky", "Service Monitor"},
               {{Qt::Key_Home, Qt::Key_PageDown}, {}, "Service Monitor"}};
  for (const auto& move : moves) {
    for (int key : move.keys) QTest::keyClick(menu, Qt::Key(key));
    QTest::keyClicks(menu, move.typed);
    QVERIFY(!menu->currentItem()->isHidden());
    QCOMPARE(child<QLabel>(window, "HeaderPanel")->text(), move.header);
    QTest::qWait(QApplication::keyboardInputInterval() + 50);  // the next type-ahead starts anew
  }
}

void WindowLayout::chooserShowsTenAddressesAtFullHeightAndScrollsBeyondTheScreen() {
  TestMachine machine;
  for (int count : {10, 80}) {
    MultipleIPAddressesDialog chooser(Addresses(count));
    chooser.show();
    QVERIFY(inside(chooser));
    const auto choices = chooser.findChildren<QRadioButton*>();
    QCOMPARE(choices.size(), count);
    for (QRadioButton* choice : choices) QCOMPARE(choice->height(), choice->sizeHint().height());
    QVERIFY(chooser.findChild<QPushButton*>("btnClose")->isDefault());
    auto* list = chooser.findChild<QScrollArea*>("sbxIPAddresses");
    QCOMPARE(list->verticalScrollBar()->maximum() > 0, count == 80);
  }
}

// Enter at start-up must never silently replace the stored override.
void WindowLayout::chooserKeepsTheCurrentAddressAndFollowsTheArrowKeys() {
  TestMachine machine;
  const QStringList addresses = Addresses(40);
  const struct {
    QString current;
    QList<int> keys;
    QString chosen;
  } cases[] = {
      {addresses[2], {}, addresses[2]},
      {QStringLiteral(" ") + addresses[2], {Qt::Key_Down, Qt::Key_Down}, addresses[4]},
      {QStringLiteral("192.0.2.9"), {}, addresses[0]},
      {QString(), {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, addresses[1]},
      {addresses[5], {Qt::Key_Up}, addresses[4]},
      {addresses[30], {Qt::Key_Down}, addresses[31]},
  };
  for (const auto& c : cases) {
    MultipleIPAddressesDialog chooser(addresses, c.current);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowActive(&chooser));
    for (int key : c.keys) QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    auto* focus = qobject_cast<QRadioButton*>(QApplication::focusWidget());
    QVERIFY(focus && focus->isChecked());
    auto* list = chooser.findChild<QScrollArea*>("sbxIPAddresses");
    const QPoint at = focus->mapTo(list->viewport(), QPoint(0, 0));
    QVERIFY(list->viewport()->rect().contains(QRect(at, focus->size())));
    QTest::keyClick(focus, Qt::Key_Return);
    QVERIFY(!chooser.isVisible());
    QCOMPARE(chooser.selectedAddress(), c.chosen);
  }
}

void WindowLayout::dashboardControlsHaveNamesForScreenReaders() {
  TestMachine machine;
  MainWindow window;
  window.show();
  auto name = [&](const QString& objectName) {
    return QAccessible::queryAccessibleInterface(child<QWidget>(window, objectName))
        ->text(QAccessible::Name);
  };
  QCOMPARE(name("btnStartServer"), QString("Start Ringlark Server"));
  QCOMPARE(name("btnUninstallCourierbay"), QString("Uninstall Courierbay"));
  QCOMPARE(name("btnCourierbayQueue"), QString("Courierbay Queue"));
  QCOMPARE(name("lblServerStatus"), QString("Checking service status..."));
  QCOMPARE(name("lblServerVersion"), QString("Ringlark 5 Server version"));
  for (Service row : kServices) {
    const QString infix = serviceRow(row).infix;
    for (const char* action : {"Install", "Start", "Stop", "Uninstall"})
      QVERIFY(name(QStringLiteral("btn%1%2").arg(action, infix)).contains(' '));
    auto* version = child<QLabel>(window, QStringLiteral("lbl%1Version").arg(infix));
    if (version->isVisibleTo(&window))
      QVERIFY2(version->fontMetrics().horizontalAdvance(version->text()) <=
                   version->contentsRect().width(),
               qPrintable(infix));
  }
}

// "Permissions" was cut on its button: each page's buttons take the widest caption's width, as
// far as the descriptions beside them allow.
void WindowLayout::pageButtonsAreWideEnoughForTheirCaptions() {
  TestMachine machine;
  MainWindow window;
  const int room = 116 - 11 - 2;  // up to the descriptions
  for (Service row : kServices) {
    const QString infix = serviceRow(row).infix;
    const QWidget* page = child<QPushButton>(window, "btnStart" + infix)->parentWidget();
    const QList<QPushButton*> buttons = page->findChildren<QPushButton*>();
    for (const QPushButton* button : buttons) {
      QVERIFY2(button->width() >= std::min(button->sizeHint().width(), room),
               qPrintable(button->objectName()));
      QCOMPARE(button->width(), buttons.first()->width());
    }
  }
}

void WindowLayout::tabFollowsTheVisualOrderInEveryDialog() {
  TestMachine machine;
  ProductDatabase dataModule;
  ModalAnswerer answerer;  // the server settings' database status may fail here
  for (const CentredDialog& entry : settingsDialogs(dataModule)) {
    std::unique_ptr<QWidget> dialog = entry.make();
    dialog->show();
    const QList<QWidget*> chain = tabChain(*dialog);
    QVERIFY2(!chain.isEmpty(), entry.name);
    for (int i = 1; i < chain.size(); ++i) {
      QVERIFY2(
          visuallyBefore(*dialog, chain[i - 1], chain[i]),
          qPrintable(QStringLiteral("%1: %2 before %3")
                         .arg(entry.name, chain[i - 1]->objectName(), chain[i]->objectName())));
    }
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
  // Closed so that the text is on disk before the platform plugin reads it.
  file.close();
  // Qt chooses its platform when the application object is built, so this must come first; that is
  // why the file has its own main instead of QTEST_MAIN.
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
  QApplication app(argc, argv);
  WindowLayout test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_window_layout.moc"
