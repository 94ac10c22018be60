// The main window's start-up checks and its About box.
#include <QProxyStyle>
#include <QStyleFactory>
#include <QtTest>

#include "support/DashboardFixture.h"
#include "support/ModalAnswerer.h"

class DashboardWindow : public QObject {
  Q_OBJECT
 private slots:
  void userWithoutAdministratorRightsIsToldAndTheWindowCloses();
  void aboutShowsTheProgramsVersionAndTheRightsNotice();
  void accessDeniedShowsTheShieldWhereTheStyleHasOne();
};

void DashboardWindow::userWithoutAdministratorRightsIsToldAndTheWindowCloses() {
  TestMachine machine;
  machine.host().setAdministrator(false);
  ModalAnswerer answerer;
  MainWindow window;
  window.show();
  window.activateWindow();
  QTRY_VERIFY(!window.isVisible());
  QCOMPARE(answerer.seen.size(), 1);
  QCOMPARE(answerer.seen[0].title, QString("Access Denied by Windows"));
  QVERIFY(answerer.seen[0].text.contains(
      "It appears that you do not have sufficient user privileges to run Control Center."));
  QVERIFY(
      answerer.seen[0].informativeText.startsWith("Please close Control Center, then right-click"));
  // Fusion, as here, draws no shield: the warning sign stands for it.
  const bool shieldDrawn = !QApplication::style()->standardIcon(QStyle::SP_VistaShield).isNull();
  QCOMPARE(answerer.seen[0].icon, shieldDrawn ? QMessageBox::NoIcon : QMessageBox::Warning);
}

namespace {
// A style that draws the shield, as Windows' own does: a plain square of one colour.
class ShieldStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (icon != SP_VistaShield) return QProxyStyle::standardIcon(icon, option, widget);
    QPixmap shield(64, 64);
    shield.fill(QColor(0, 90, 200));
    return QIcon(shield);
  }
};
}  // namespace

// Where the style draws the shield, the box shows it in place of the warning sign.
void DashboardWindow::accessDeniedShowsTheShieldWhereTheStyleHasOne() {
  const QString before = QApplication::style()->name();  // setStyle deletes the old style
  QApplication::setStyle(new ShieldStyle);
  TestMachine machine;
  machine.host().setAdministrator(false);
  ModalAnswerer answerer;
  {
    MainWindow window;
    window.show();
    window.activateWindow();
    QTRY_VERIFY(!window.isVisible());
  }
  QApplication::setStyle(QStyleFactory::create(before));
  QCOMPARE(answerer.seen.size(), 1);
  QCOMPARE(answerer.seen[0].icon, QMessageBox::NoIcon);
  const QImage& icon = answerer.seen[0].iconImage;
  QVERIFY(!icon.isNull());
  QCOMPARE(icon.pixelColor(icon.width() / 2, icon.height() / 2), QColor(0, 90, 200));
}

void DashboardWindow::aboutShowsTheProgramsVersionAndTheRightsNotice() {
  TestMachine machine;
  QCoreApplication::setApplicationVersion("5.2.31.4");
  MainWindow window;
  QString version, rights;
  ModalAnswerer answerer;
  answerer.onDialog = [&](QWidget* dialog) {
    QCOMPARE(dialog->windowTitle(), QString("About Ringlark 5 Control Center"));
    version = dialog->findChild<QLabel*>("lblVersion")->text();
    for (auto* label : dialog->findChildren<QLabel*>())
      if (label->text().contains("Norvalex Software")) rights = label->text();
    dialog->close();
  };
  QTest::mouseClick(namedButton(window, "btnAbout"), Qt::LeftButton);
  QCOMPARE(version, QString("Version 5.2.31"));
  QVERIFY(rights.contains(QString::number(QDate::currentDate().year()) + " Norvalex Software"));
}

QTEST_MAIN(DashboardWindow)
#include "test_dashboard_window.moc"
