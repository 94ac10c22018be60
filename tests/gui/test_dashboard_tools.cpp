// The dashboard's tools: server address at start-up and in the IP bar, guards, logs, permissions.
#include <QClipboard>
#include <QGroupBox>
#include <QRadioButton>
#include <QtTest>

#include "app/ServiceTable.h"
#include "app/ShellMessage.h"
#include "settingsfiles/IniSettings.h"
#include "support/DashboardFixture.h"
#include "support/ModalAnswerer.h"

namespace {
const QString kBar = "Server IP Address:  ";

void configure(const QString& address) {
  IniSettings("Ringlark5Server.ini").writeString("Server", "ServerIPAddress", address);
}
QString stored(const QString& file) {
  return IniSettings(file).readString("Server", "ServerIPAddress", "<none>");
}
void useResolverAddresses(TestMachine& machine, const std::vector<std::string>& addresses) {
  machine.host().setNetwork({{L"Ethernet", false, false, {{"127.0.0.2"}}}}, addresses);
}
QLabel* bar(MainWindow& window) {
  return child<QLabel>(window, "pnlServerIPAddress");
}
}  // namespace

class DashboardTools : public QObject {
  Q_OBJECT
 private slots:
  void withoutOverrideTheBarShowsTheLocalAddressAfterTheFirstTick();
  void overrideWithOneAddressIsKeptWithoutAsking();
  void overrideWithTwoAddressesAsksAndStoresTheChoice();
  void doubleClickCopiesTheAddressWithoutTheMark();
  void closingServerSettingsRewritesTheBar();
  void courierbayWindowsNeedARunningServer();
  void logsAndProcessesNeedTheirPrograms();
  void permissionsReachConfigAndDataWithOrWithoutSeparator();
  void permissionsNameEachFolderThatIsMissing_data();
  void permissionsNameEachFolderThatIsMissing();
  void aMissingHelpProgramIsReportedByTheShell();
};

void DashboardTools::withoutOverrideTheBarShowsTheLocalAddressAfterTheFirstTick() {
  TestMachine machine;
  ModalAnswerer answerer;
  MainWindow window;
  QCOMPARE(bar(window)->text(), QString("Checking IP Address ... please wait"));
  pollOnce(window);
  QCOMPARE(bar(window)->text(), kBar + "127.0.0.2");
  QCOMPARE(window.serverIPAddress(), QString("127.0.0.2"));
  QVERIFY(answerer.seen.isEmpty());
}

void DashboardTools::overrideWithOneAddressIsKeptWithoutAsking() {
  TestMachine machine;
  useResolverAddresses(machine, {"127.0.0.2"});
  configure("127.0.0.9");
  MainWindow window;
  QCOMPARE(bar(window)->text(), kBar + "127.0.0.2");  // the local address until the first tick
  pollOnce(window);
  QCOMPARE(bar(window)->text(), kBar + "127.0.0.9");
  QCOMPARE(stored("ServerConfiguration.ini"), QString("<none>"));
}

void DashboardTools::overrideWithTwoAddressesAsksAndStoresTheChoice() {
  TestMachine machine;
  useResolverAddresses(machine, {"127.0.0.3", "127.0.0.2", "::1"});
  configure("127.0.0.9");
  ModalAnswerer answerer;
  QStringList offered;
  answerer.onDialog = [&](QWidget* dialog) {
    QCOMPARE(dialog->windowTitle(), QString("Multiple IP Addresses"));
    for (auto* choice : dialog->findChildren<QRadioButton*>())
      offered << choice->text() + (choice->isChecked() ? "*" : "");
    dialog->close();  // the close box returns the selection too
  };
  MainWindow window;
  QCOMPARE(offered, (QStringList{"127.0.0.3*", "127.0.0.2"}));
  pollOnce(window);
  QCOMPARE(bar(window)->text(), kBar + "127.0.0.3 (OVERRIDE)");
  QCOMPARE(stored("Ringlark5Server.ini"), QString("127.0.0.3"));
  QCOMPARE(stored("ServerConfiguration.ini"), QString("127.0.0.3"));
}

void DashboardTools::doubleClickCopiesTheAddressWithoutTheMark() {
  TestMachine machine;
  useResolverAddresses(machine, {"127.0.0.2"});
  configure("127.0.0.9 (override)");
  MainWindow window;
  ModalAnswerer answerer;
  QTest::mouseDClick(bar(window), Qt::LeftButton);
  QCOMPARE(QApplication::clipboard()->text(), QString("127.0.0.9"));
  QCOMPARE(answerer.texts(),
           QStringList{"The Server IP Address has been copied to the Windows clipboard."});
}

void DashboardTools::closingServerSettingsRewritesTheBar() {
  TestMachine machine;
  MainWindow window;
  QStringList dialogs;
  ModalAnswerer answerer;  // also answers the dialog's own boxes (no database here)
  answerer.onDialog = [&](QWidget* dialog) {
    dialogs << dialog->metaObject()->className();
    dialog->close();
  };
  QTest::mouseClick(namedButton(window, "btnServerSettings"), Qt::LeftButton);
  QCOMPARE(dialogs, QStringList{"ServerSettingsDialog"});
  QCOMPARE(bar(window)->text(), kBar + "127.0.0.2");  // before any tick
}

void DashboardTools::courierbayWindowsNeedARunningServer() {
  TestMachine machine;
  MainWindow window;
  ModalAnswerer answerer;
  for (const char* button : {"btnCourierbayQueue", "btnCourierbaySettings", "btnServerSessions"})
    QTest::mouseClick(namedButton(window, button), Qt::LeftButton);
  QCOMPARE(answerer.texts(),
           (QStringList{
               "Unable to view Courierbay queue because the Ringlark Server is not running!",
               "Unable to view Courierbay settings because the Ringlark Server is not running!"}));
}

void DashboardTools::logsAndProcessesNeedTheirPrograms() {
  TestMachine machine;
  MainWindow window;
  {
    ModalAnswerer answerer;
    QTest::mouseClick(namedButton(window, "btnServerLogs"), Qt::LeftButton);
    QTest::mouseClick(namedButton(window, "btnProcesses"), Qt::LeftButton);
    QCOMPARE(answerer.texts(),
             (QStringList{"Unable to locate LogViewer.", "Unable to locate Process Monitor."}));
  }
  machine.writeFile(L"C:\\Ringlark5Server\\LogViewer.exe", "not run by this test");
  QTest::mouseClick(namedButton(window, "btnServerMonitorLogs"), Qt::LeftButton);
  const auto launch = machine.host().launches().back();
  QCOMPARE(launch.verb, std::wstring(L"RunAs"));
  QCOMPARE(launch.file, std::wstring(L"C:\\Ringlark5Server\\LogViewer.exe"));
  QCOMPARE(launch.parameters, std::wstring(L"servicemonitor"));
}

void DashboardTools::permissionsReachConfigAndDataWithOrWithoutSeparator() {
  for (const QString base : {"C:\\Srv", "C:\\Srv\\"}) {
    TestMachine machine;
    IniSettings("Ringlark5Server.ini").writeString("Folders", "BaseFolder", base);
    machine.writeFile(L"C:\\Srv\\Config\\server.cfg", "c");
    machine.writeFile(L"C:\\Srv\\Data\\messages.table", "d");
    MainWindow window;
    ModalAnswerer answerer;
    QTest::mouseClick(namedButton(window, "btnSetPermissions"), Qt::LeftButton);
    QCOMPARE(answerer.texts(), QStringList{"Permissions have been set."});
    for (const wchar_t* file : {L"C:\\Srv\\Config\\server.cfg", L"C:\\Srv\\Data\\messages.table"}) {
      const auto aces = machine.host().namedFileDacl(file).aces;
      QVERIFY(std::any_of(aces.begin(), aces.end(), [](const platform::Ace& ace) {
        return ace.sid == L"S-1-1-0" && ace.mask == 0x1F01FF && ace.flags == 3;
      }));
    }
  }
}

namespace {
bool everyoneHasFullControl(TestMachine& machine, const wchar_t* file) {
  const auto aces = machine.host().namedFileDacl(file).aces;
  return std::any_of(aces.begin(), aces.end(), [](const platform::Ace& ace) {
    return ace.sid == L"S-1-1-0" && ace.mask == 0x1F01FF;
  });
}
}  // namespace

void DashboardTools::permissionsNameEachFolderThatIsMissing_data() {
  QTest::addColumn<bool>("config");  // the folder exists
  QTest::addColumn<QString>("reported");
  QTest::newRow("Data missing") << true
                                << "The folder \"C:\\Srv\\Data\" does not exist or cannot be read.";
  QTest::newRow("both missing")
      << false
      << "The folder \"C:\\Srv\\Config\" does not exist or cannot be read.\n"
         "The folder \"C:\\Srv\\Data\" does not exist or cannot be read.";
}

void DashboardTools::permissionsNameEachFolderThatIsMissing() {
  QFETCH(bool, config);
  QFETCH(QString, reported);
  TestMachine machine;
  IniSettings("Ringlark5Server.ini").writeString("Folders", "BaseFolder", "C:\\Srv");
  if (config) machine.writeFile(L"C:\\Srv\\Config\\server.cfg", "c");
  MainWindow window;
  ModalAnswerer answerer;
  QTest::mouseClick(namedButton(window, "btnSetPermissions"), Qt::LeftButton);
  QCOMPARE(answerer.seen.size(), 1);
  QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
  QCOMPARE(answerer.seen[0].text, QString("Permissions could not be set."));
  QCOMPARE(answerer.seen[0].informativeText, reported);
  if (config) QVERIFY(everyoneHasFullControl(machine, L"C:\\Srv\\Config\\server.cfg"));
}

// Windows' shell refuses a program it cannot find with code 2 and says so in its own box.
void DashboardTools::aMissingHelpProgramIsReportedByTheShell() {
  TestMachine machine;
  machine.host().setShellMessage(showShellRefusal);
  MainWindow window;
  ModalAnswerer answerer;
  QTest::mouseClick(namedButton(window, "btnHelp"), Qt::LeftButton);
  QCOMPARE(machine.host().launches().back().code, 2u);
  QCOMPARE(answerer.seen.size(), 1);
  QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
  QCOMPARE(answerer.seen[0].title, QString("C:\\Ringlark5Server\\TessivanHelp.exe"));
  QCOMPARE(answerer.seen[0].text,
           QString("Windows cannot find 'C:\\Ringlark5Server\\TessivanHelp.exe'. Make sure you "
                   "typed the name correctly, and then try again."));
}

QTEST_MAIN(DashboardTools)
#include "test_dashboard_tools.moc"
