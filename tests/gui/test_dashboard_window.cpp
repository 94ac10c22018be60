// The main window's start-up checks and its About box.
#include <QtTest>

#include "support/DashboardFixture.h"
#include "support/ModalAnswerer.h"

class DashboardWindow : public QObject {
  Q_OBJECT
 private slots:
  void userWithoutAdministratorRightsIsToldAndTheWindowCloses();
  void aboutShowsTheProgramsVersionAndTheRightsNotice();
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
