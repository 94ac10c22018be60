// The dashboard by keyboard alone: Enter on the focused button, the mnemonics of every page, the
// Home rows and the address bar reached with Tab, F1 and F5.
#include <QClipboard>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QtTest>

#include "app/ServiceTable.h"
#include "app/SideMenu.h"
#include "services/ServiceManagementQt.h"
#include "support/DashboardFixture.h"
#include "support/DialogDriver.h"
#include "support/ModalAnswerer.h"

namespace {
const char kServerImage[] = "ringlark5server.exe";

// Tabs on from where the keyboard is until it reaches the widget; false when it never does.
bool tabTo(QWidget& window, QWidget* target) {
  for (int step = 0; step < 200; ++step) {
    if (QApplication::focusWidget() == target) return true;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                    Qt::Key_Tab);
  }
  return false;
}

// The buttons the user sees with the page: the page's own and the right column's.
QList<QPushButton*> visibleButtons(MainWindow& window) {
  QList<QPushButton*> shown;
  for (QPushButton* button : window.findChildren<QPushButton*>())
    if (button->isVisible()) shown << button;
  return shown;
}

struct KeyboardFixture {
  KeyboardFixture() {
    registerService(machine, "Ringlark 5 Server", "C:\\Ringlark5Server\\Ringlark5Server.exe", true);
    if (!showActive(window)) qFatal("the window did not become active");
  }
  TestMachine machine;
  MainWindow window;
  ModalAnswerer answerer;
};
}  // namespace

class DashboardKeyboard : public QObject {
  Q_OBJECT
 private slots:
  void enterPressesTheFocusedButton();
  void everyPageHasAMnemonicForEachButton();
  void homeRowsAndTheAddressBarAreReachedWithTab();
  void f1OpensTheHelpAndF5ChecksAtOnce();
  void aMenuOfIconsOnlyTellsItsCaptionsAndTakesThemTyped();
};

void DashboardKeyboard::enterPressesTheFocusedButton() {
  KeyboardFixture f;
  f.window.showPage(pageOf(Service::Server));
  pollOnce(f.window);
  QPushButton* start = namedButton(f.window, "btnStartServer");
  QVERIFY(start->isEnabled());
  QVERIFY(tabTo(f.window, start));
  QTest::keyClick(start, Qt::Key_Return);
  QVERIFY(isProcessRunning(QString(kServerImage)));
  pollOnce(f.window);
  QPushButton* stop = namedButton(f.window, "btnStopServer");
  QVERIFY(tabTo(f.window, stop));
  QTest::keyClick(stop, Qt::Key_Enter);  // the number pad's
  QVERIFY(waitUntil([] { return !isProcessRunning(QString(kServerImage)); }));
  QVERIFY(f.answerer.seen.isEmpty());
}

// On every page each shown button has its own letter, and Alt with the letter presses it.
void DashboardKeyboard::everyPageHasAMnemonicForEachButton() {
  KeyboardFixture f;
  static const QRegularExpression kMnemonic(QStringLiteral("&([^&])"));
  for (int page = 0; page <= int(kServices.size()); ++page) {
    f.window.showPage(page);
    QSet<QChar> letters;
    for (QPushButton* button : visibleButtons(f.window)) {
      const QRegularExpressionMatch match = kMnemonic.match(button->text());
      QVERIFY2(match.hasMatch(), qPrintable(button->objectName()));
      const QChar letter = match.captured(1).front().toUpper();
      QVERIFY2(!letters.contains(letter), qPrintable(button->text()));
      letters.insert(letter);
    }
  }
  f.window.showPage(pageOf(Service::Server));
  pollOnce(f.window);
  const QString start = namedButton(f.window, "btnStartServer")->text();
  const QChar letter = start[start.indexOf(u'&') + 1];
  QTest::keyClick(&f.window, Qt::Key(letter.toUpper().unicode()), Qt::AltModifier);
  QTRY_VERIFY(isProcessRunning(QString(kServerImage)));  // a mnemonic's click is animated
  QVERIFY(f.machine.serviceReportsRunning(L"Ringlark 5 Server"));
  stopServiceByName(QString("Ringlark 5 Server"));
  QVERIFY(waitUntil([] { return !isProcessRunning(QString(kServerImage)); }));
}

void DashboardKeyboard::homeRowsAndTheAddressBarAreReachedWithTab() {
  KeyboardFixture f;
  f.window.showPage(0);
  pollOnce(f.window);
  auto* row = child<GlyphLabel>(f.window, "lblServerOverview");
  QVERIFY(tabTo(f.window, row));
  QTest::keyClick(row, Qt::Key_Return);
  QCOMPARE(child<QStackedWidget>(f.window, "Pages")->currentIndex(), pageOf(Service::Server));

  auto* bar = child<QWidget>(f.window, "pnlServerIPAddress");
  QVERIFY(tabTo(f.window, bar));
  QApplication::clipboard()->clear();
  QTest::keyClick(bar, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), f.window.serverIPAddress());
  QCOMPARE(f.answerer.texts(),
           QStringList{"The Server IP Address has been copied to the Windows clipboard."});
  QApplication::clipboard()->clear();
  QTest::keyClick(bar, Qt::Key_Return);
  QCOMPARE(QApplication::clipboard()->text(), f.window.serverIPAddress());
}

void DashboardKeyboard::f1OpensTheHelpAndF5ChecksAtOnce() {
  KeyboardFixture f;
  f.window.showPage(pageOf(Service::Server));
  GlyphLabel* status = statusLabel(f.window, "Server");
  QCOMPARE(status->caption(), QString("Checking service status..."));
  QTest::keyClick(&f.window, Qt::Key_F5);
  QCOMPARE(status->caption(), QString("Service is installed but NOT running."));
  QTest::keyClick(&f.window, Qt::Key_F1);
  const auto launches = f.machine.host().launches();
  QCOMPARE(launches.size(), std::size_t(1));
  QCOMPARE(launches[0].parameters, std::wstring(L"\"index.html?Ringlark-5-Server.html\""));
}

// On a narrow screen the side menu shows its icons only: each caption is its tip and what a
// screen reader hears, and typing a caption's first letters still chooses its page.
void DashboardKeyboard::aMenuOfIconsOnlyTellsItsCaptionsAndTakesThemTyped() {
  SideMenu menu;
  for (const char* caption : {"Home", "Auto Update", "Caller ID Service", "Courierbay"})
    new QListWidgetItem(QString::fromLatin1(caption), &menu);
  menu.hideItem(new QListWidgetItem(QStringLiteral("Contacts Sync"), &menu));
  menu.setCurrentRow(0);
  menu.showIconsOnly();
  QCOMPARE(menu.item(3)->text(), QString());
  QCOMPARE(menu.item(3)->toolTip(), QString("Courierbay"));
  QCOMPARE(menu.item(3)->data(Qt::AccessibleTextRole).toString(), QString("Courierbay"));
  QTest::keyClicks(&menu, "co");  // the hidden Contacts Sync is passed over
  QCOMPARE(menu.currentRow(), 3);
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClicks(&menu, "ca");
  QCOMPARE(menu.currentRow(), 2);
}

QTEST_MAIN(DashboardKeyboard)
#include "test_dashboard_keyboard.moc"
