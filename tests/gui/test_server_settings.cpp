// The server settings dialog on simulated machines whose database server cannot be reached: the
// override address, ports, what OK writes to both settings files, Delete Override, Cancel, the
// IRP stack size in the registry, Scan IP, Performance Boost and Help.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <optional>

#include "database/ProductDatabase.h"
#include "platform/OsError.h"
#include "server/ServerSettingsDialog.h"
#include "support/DialogDriver.h"
#include "support/ModalAnswerer.h"
#include "support/SettingsFiles.h"

namespace {

const std::string kServerIni = "Ringlark5Server.ini";
const std::string kConfigurationIni = "ServerConfiguration.ini";
const QString kConnectError = "An error occurred while attempting to connect to the database!";
const QString kSavedWithoutLogging =
    "The settings were saved, but the database server's SQL statement logging was not switched "
    "on: the control center could not connect to the database server.";
const std::wstring kParameters = L"SYSTEM\\CurrentControlSet\\Services\\LanmanServer\\Parameters";

// A machine whose detected address is 127.0.0.2, and a data module pointed at an address where
// no database server listens: every connect fails with the session's error box.
struct Fixture {
  Fixture() { dataModule.setServerIPAddress("127.0.0.254"); }

  std::optional<std::uint32_t> irpStackSize() {
    return machine.host()
        .openLocalMachineKey(kParameters, platform::kKeyRead)
        ->readDword(L"IRPStackSize");
  }
  void setIRPStackSize(std::uint32_t size) {
    machine.host()
        .openLocalMachineKey(kParameters, platform::kKeyAllAccess)
        ->writeDword(L"IRPStackSize", size);
  }

  TestMachine machine;
  ProductDatabase dataModule;
};

QString text(QWidget& dialog, const char* name) {
  return child<QLineEdit>(dialog, name)->text();
}

QComboBox* irpList(QWidget& dialog) {
  return child<QComboBox>(dialog, "cmbIRPStackSize");
}

void showTab(QWidget& dialog, int index) {
  QTabBar* tabs = child<QTabWidget>(dialog, "pgcSettings")->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

const std::string kDefaultServerSection =
    "ServerPort=12600\r\nNotificationsPort=12601\r\nServerDeadSessionExpiration=300\r\n"
    "ServerDeadSessionInterval=30\r\nServerMaxDeadSessions=64\r\nServerSessionTimeout=180\r\n"
    "ServerThreadCacheSize=10\r\nServerTrace=0\r\nCacheModules=0\r\nActivityLogs=1\r\n"
    "LogSQLPerformance=1\r\n";

// Shown, active, and the statement logging of showing switched (on a thread of its own).
bool showSynced(ServerSettingsDialog& dialog) {
  return showActive(dialog) && QTest::qWaitFor([&] { return !dialog.loggingSyncPending(); }, 10000);
}

}  // namespace

class ServerSettings : public QObject {
  Q_OBJECT
 private slots:
  void firstUseShowsTheDefaultsAndOkStoresNoOverride();
  void overrideStoredOnlyWhenTypedOrChosen_data();
  void overrideStoredOnlyWhenTypedOrChosen();
  void storedOverrideDecidesDeleteAndTheViewersAddress_data();
  void storedOverrideDecidesDeleteAndTheViewersAddress();
  void okKeepsOtherSectionsAndClampsAStoredPort();
  void cancelWritesNothing_data();
  void cancelWritesNothing();
  void deleteOverrideWritesAtOnceAndCancelKeepsTheConfigurationFile();
  void portsAreBroughtIntoRangeWhenLeft_data();
  void portsAreBroughtIntoRangeWhenLeft();
  void inputsThatCannotWorkAreRefused_data();
  void inputsThatCannotWorkAreRefused();
  void irpStackSizeFollowsTheRegistry_data();
  void irpStackSizeFollowsTheRegistry();
  void irpStackSizeOfAnotherTypeIsReportedAndKept();
  void irpStackSizeUntouchedWhenTheKeyCannotBeOpened();
  void scanIPWithOneAddressSaysSo();
  void scanIPPutsTheChosenAddressIntoTheOverrideField();
  void performanceBoostOpensTheBufferSettings();
  void helpFollowsTheActiveTab();
};

void ServerSettings::firstUseShowsTheDefaultsAndOkStoresNoOverride() {
  Fixture f;
  ModalAnswerer answerer;
  ServerSettingsDialog dialog(f.dataModule);
  QVERIFY(showSynced(dialog));
  QCOMPARE(answerer.texts(), QStringList{kConnectError});
  QCOMPARE(child<QLabel>(dialog, "lblStatus")->text(),
           QString("Unable to connect to Server to retrieve information."));
  QCOMPARE(text(dialog, "edtDetectedIPAddress"), QString("127.0.0.2"));
  QCOMPARE(text(dialog, "edtOverrideServerIP"), QString());
  QCOMPARE(text(dialog, "edtServerFolder"),
           QString("C:\\ProgramData\\Norvalex Software\\Ringlark5Server"));
  QVERIFY(!child<QPushButton>(dialog, "btnDeleteOverride")->isEnabled());
  QVERIFY(child<QPushButton>(dialog, "btnViewSQLPerformanceLogs")->isEnabled());
  QCOMPARE(dialog.serverIPAddress(), QString("127.0.0.2"));

  clickControl(dialog, "btnOk");
  QVERIFY(!dialog.isVisible());
  // The connect box once; OK says the files were saved and what was not done.
  QCOMPARE(answerer.texts(), (QStringList{kConnectError, kSavedWithoutLogging}));
  QCOMPARE(readSettingsFile(f.machine, kServerIni),
           "[Server]\r\nServerIPAddress=\r\n" + kDefaultServerSection + "\r\n");
  QCOMPARE(readSettingsFile(f.machine, kConfigurationIni), "[Server]\r\nServerIPAddress=\r\n\r\n");
  QVERIFY(!f.irpStackSize());
}

// On a computer with several addresses, an override makes the main window ask for the address
// at every start and mark it "(OVERRIDE)": OK stores one only when the user gave one.
void ServerSettings::overrideStoredOnlyWhenTypedOrChosen_data() {
  QTest::addColumn<QByteArray>("before");  // the file's serverIPAddress line, empty: no line
  QTest::addColumn<QString>("action");
  QTest::addColumn<QByteArray>("stored");
  QTest::newRow("untouched, nothing stored") << QByteArray() << "" << QByteArray("");
  QTest::newRow("untouched, empty stored")
      << QByteArray("ServerIPAddress=\r\n") << "" << QByteArray("");
  QTest::newRow("untouched, override stored")
      << QByteArray("ServerIPAddress=127.0.0.9\r\n") << "" << QByteArray("127.0.0.9");
  QTest::newRow("typed") << QByteArray() << "type 127.0.0.2" << QByteArray("127.0.0.2");
  // Windows reads a part with a leading zero as octal: the address is stored without them.
  QTest::newRow("typed with leading zeros")
      << QByteArray() << "type 01.2.3.4" << QByteArray("1.2.3.4");
  QTest::newRow("typed with zeros and spaces")
      << QByteArray() << "type  127.000.000.010 " << QByteArray("127.0.0.10");
  QTest::newRow("chosen by Scan IP") << QByteArray() << "scan" << QByteArray("127.0.0.3");
}

void ServerSettings::overrideStoredOnlyWhenTypedOrChosen() {
  QFETCH(QByteArray, before);
  QFETCH(QString, action);
  QFETCH(QByteArray, stored);
  Fixture f;
  f.machine.host().setNetwork({{L"Ethernet", false, false, {{"127.0.0.2"}}}},
                              {"127.0.0.3", "127.0.0.2"});
  writeSettingsFile(f.machine, kServerIni, "[Server]\r\n" + before.toStdString());
  ModalAnswerer answerer;
  answerer.onDialog = [](QWidget* chooser) { chooser->close(); };  // the first address
  ServerSettingsDialog dialog(f.dataModule);
  QVERIFY(showSynced(dialog));
  if (action.startsWith("type "))
    typeAndLeave(child<QLineEdit>(dialog, "edtOverrideServerIP"), action.mid(5));
  if (action == "scan") clickControl(dialog, "btnScanIP");
  clickControl(dialog, "btnOk");
  for (const std::string& file : {kServerIni, kConfigurationIni})
    QVERIFY2(QByteArray::fromStdString(readSettingsFile(f.machine, file))
                 .startsWith("[Server]\r\nServerIPAddress=" + stored + "\r\n"),
             file.c_str());
  ServerSettingsDialog again(f.dataModule);
  QVERIFY(showSynced(again));
  QCOMPARE(child<QPushButton>(again, "btnDeleteOverride")->isEnabled(), !stored.isEmpty());
}

void ServerSettings::storedOverrideDecidesDeleteAndTheViewersAddress_data() {
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<QString>("field");
  QTest::addColumn<bool>("deletable");
  QTest::addColumn<QString>("viewer");
  QTest::newRow("an address") << QByteArray("127.0.0.9") << "127.0.0.9" << true << "127.0.0.9";
  QTest::newRow("spaces only") << QByteArray("   ") << "" << false << "127.0.0.2";
  QTest::newRow("empty") << QByteArray("") << "" << false << "127.0.0.2";
}

void ServerSettings::storedOverrideDecidesDeleteAndTheViewersAddress() {
  QFETCH(QByteArray, stored);
  QFETCH(QString, field);
  QFETCH(bool, deletable);
  QFETCH(QString, viewer);
  Fixture f;
  writeSettingsFile(f.machine, kServerIni,
                    "[Server]\r\nServerIPAddress=" + stored.toStdString() + "\r\n");
  ModalAnswerer answerer;
  ServerSettingsDialog dialog(f.dataModule);
  QVERIFY(showSynced(dialog));
  QCOMPARE(text(dialog, "edtOverrideServerIP"), field);
  QCOMPARE(child<QPushButton>(dialog, "btnDeleteOverride")->isEnabled(), deletable);
  QCOMPARE(dialog.serverIPAddress(), viewer);
  typeAndLeave(child<QLineEdit>(dialog, "edtOverrideServerIP"), "127.0.0.7");
  QCOMPARE(dialog.serverIPAddress(), viewer);  // fixed when shown
}

void ServerSettings::okKeepsOtherSectionsAndClampsAStoredPort() {
  Fixture f;
  writeSettingsFile(f.machine, kServerIni,
                    "[Monitor]\r\nActivityLogs=0\r\n[Server]\r\nServerPort=70000\r\nOwn=x\r\n"
                    "ServerTrace=1\r\n[Folders]\r\nBaseFolder=D:\\Ringlark\\\r\n");
  ModalAnswerer answerer;
  ServerSettingsDialog dialog(f.dataModule);
  QVERIFY(showSynced(dialog));
  QCOMPARE(text(dialog, "edtServerPort"), QString("65535"));
  QCOMPARE(text(dialog, "edtServerFolder"), QString("D:\\Ringlark\\"));
  QVERIFY(child<QCheckBox>(dialog, "chkServerTrace")->isChecked());
  clickControl(dialog, "btnOk");
  QCOMPARE(readSettingsFile(f.machine, kServerIni),
           "[Monitor]\r\nActivityLogs=0\r\n\r\n[Server]\r\nServerPort=65535\r\nOwn=x\r\n"
           "ServerTrace=1\r\nServerIPAddress=\r\nNotificationsPort=12601\r\n"
           "ServerDeadSessionExpiration=300\r\nServerDeadSessionInterval=30\r\n"
           "ServerMaxDeadSessions=64\r\nServerSessionTimeout=180\r\nServerThreadCacheSize=10\r\n"
           "CacheModules=0\r\nActivityLogs=1\r\nLogSQLPerformance=1\r\n\r\n"
           "[Folders]\r\nBaseFolder=D:\\Ringlark\\\r\n\r\n");
}

void ServerSettings::cancelWritesNothing_data() {
  QTest::addColumn<bool>("filesBefore");
  QTest::newRow("first use") << false;
  QTest::newRow("files written by hand") << true;
}

void ServerSettings::cancelWritesNothing() {
  QFETCH(bool, filesBefore);
  Fixture f;
  const std::string server = "; by hand\n[Server]\nServerIPAddress = 127.0.0.9\nServerPort=1\n";
  const std::string configuration = "[Server]\nServerIPAddress=127.0.0.8\n";
  if (filesBefore) {
    writeSettingsFile(f.machine, kServerIni, server);
    writeSettingsFile(f.machine, kConfigurationIni, configuration);
    f.setIRPStackSize(20);
  }
  ModalAnswerer answerer;
  ServerSettingsDialog dialog(f.dataModule);
  QVERIFY(showSynced(dialog));
  typeAndLeave(child<QLineEdit>(dialog, "edtServerPort"), "8080");
  typeAndLeave(child<QLineEdit>(dialog, "edtOverrideServerIP"), "127.0.0.5");
  clickControl(dialog, "chkActivityLogs");
  QTest::keyClick(irpList(dialog), Qt::Key_End);
  clickControl(dialog, "btnCancel");
  QVERIFY(!dialog.isVisible());
  if (filesBefore) {
    QCOMPARE(readSettingsFile(f.machine, kServerIni), server);
    QCOMPARE(readSettingsFile(f.machine, kConfigurationIni), configuration);
    QCOMPARE(f.irpStackSize(), std::optional<std::uint32_t>(20));
  } else {
    QVERIFY(!settingsFileExists(f.machine, kServerIni));
    QVERIFY(!settingsFileExists(f.machine, kConfigurationIni));
    QVERIFY(!f.irpStackSize());
  }
}

void ServerSettings::deleteOverrideWritesAtOnceAndCancelKeepsTheConfigurationFile() {
  Fixture f;
  writeSettingsFile(f.machine, kServerIni,
                    "[Server]\r\nServerIPAddress=127.0.0.9\r\nServerPort=1\r\n");
  writeSettingsFile(f.machine, kConfigurationIni, "[Server]\r\nServerIPAddress=127.0.0.9\r\n");
  ModalAnswerer answerer;
  ServerSettingsDialog dialog(f.dataModule);
  QVERIFY(showSynced(dialog));
  clickControl(dialog, "btnDeleteOverride");
  QCOMPARE(answerer.texts().last(), QString("IP Address override has been deleted."));
  QCOMPARE(answerer.seen.last().icon, QMessageBox::Information);
  QCOMPARE(text(dialog, "edtOverrideServerIP"), QString());
  QVERIFY(!child<QPushButton>(dialog, "btnDeleteOverride")->isEnabled());
  QCOMPARE(readSettingsFile(f.machine, kServerIni),
           "[Server]\r\nServerIPAddress=\r\nServerPort=1\r\n\r\n");
  clickControl(dialog, "btnCancel");
  QCOMPARE(readSettingsFile(f.machine, kServerIni),
           "[Server]\r\nServerIPAddress=\r\nServerPort=1\r\n\r\n");
  QCOMPARE(readSettingsFile(f.machine, kConfigurationIni),
           "[Server]\r\nServerIPAddress=127.0.0.9\r\n");
}

void ServerSettings::portsAreBroughtIntoRangeWhenLeft_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  QTest::newRow("above") << "edtServerPort"
                         << "70000"
                         << "65535";
  QTest::newRow("negative") << "edtServerPort"
                            << "-5"
                            << "0";
  QTest::newRow("emptied") << "edtNotificationsPort"
                           << "\b"
                           << "0";
  QTest::newRow("inside") << "edtNotificationsPort"
                          << "15350"
                          << "15350";
  QTest::newRow("no bounds for the others") << "edtSessionTimeout"
                                            << "-5"
                                            << "-5";
}

void ServerSettings::portsAreBroughtIntoRangeWhenLeft() {
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  Fixture f;
  ModalAnswerer answerer;
  ServerSettingsDialog dialog(f.dataModule);
  QVERIFY(showSynced(dialog));
  if (field == "edtSessionTimeout") showTab(dialog, 1);
  auto* edit = child<QLineEdit>(dialog, field);
  typeAndLeave(edit, typed);
  QCOMPARE(edit->text(), shown);
}

void ServerSettings::inputsThatCannotWorkAreRefused_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("reason");
  const QString notAddress = "is not an IPv4 address. Type the Override IP Address";
  QTest::newRow("a name") << "edtOverrideServerIP"
                          << "abc"
                          << "\"abc\" " + notAddress;
  QTest::newRow("three numbers") << "edtOverrideServerIP"
                                 << "10.0.1" << notAddress;
  QTest::newRow("a number above 255") << "edtOverrideServerIP"
                                      << "10.0.0.256" << notAddress;
  QTest::newRow("port 0") << "edtServerPort"
                          << "0"
                          << "The Server Port must be a number from 1";
  QTest::newRow("emptied port") << "edtNotificationsPort"
                                << "\b"
                                << "The Notifications Port must be a number from 1";
  QTest::newRow("negative timeout") << "edtSessionTimeout"
                                    << "-5"
                                    << "The Session Timeout cannot be negative.";
  QTest::newRow("negative interval") << "edtDeadSessionInterval"
                                     << "-1"
                                     << "The Dead Session Interval cannot be negative.";
}

// OK shows the field and the reason, and writes nothing; the dialog stays open.
void ServerSettings::inputsThatCannotWorkAreRefused() {
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(QString, reason);
  Fixture f;
  ModalAnswerer answerer;
  ServerSettingsDialog dialog(f.dataModule);
  QVERIFY(showSynced(dialog));
  auto* edit = child<QLineEdit>(dialog, field);
  const bool supportTab = field.startsWith("edtSession") || field.startsWith("edtDead");
  if (supportTab) showTab(dialog, 1);
  typeAndLeave(edit, typed);
  showTab(dialog, supportTab ? 0 : 1);
  clickControl(dialog, "btnOk");
  QVERIFY(dialog.isVisible());
  QVERIFY2(answerer.texts().last().contains(reason), qPrintable(answerer.texts().last()));
  QCOMPARE(answerer.seen.last().icon, QMessageBox::Critical);
  QVERIFY(edit->isVisible() && edit->hasFocus());
  QVERIFY(!settingsFileExists(f.machine, kServerIni));
  QVERIFY(!settingsFileExists(f.machine, kConfigurationIni));
}

void ServerSettings::irpStackSizeFollowsTheRegistry_data() {
  QTest::addColumn<int>("stored");  // -1: absent
  QTest::addColumn<QString>("selected");
  QTest::addColumn<int>("key");   // 0: none pressed
  QTest::addColumn<int>("kept");  // -1: absent
  QTest::newRow("absent, left empty") << -1 << "" << 0 << -1;
  QTest::newRow("20, emptied") << 20 << "20" << int(Qt::Key_Home) << -1;
  QTest::newRow("absent, 30 chosen") << -1 << "" << int(Qt::Key_End) << 30;
  QTest::newRow("20, 21 chosen") << 20 << "20" << int(Qt::Key_Down) << 21;
  // Outside the list: nothing selected, and without a choice the value stays.
  QTest::newRow("12, no choice") << 12 << QString() << 0 << 12;
}

void ServerSettings::irpStackSizeFollowsTheRegistry() {
  QFETCH(int, stored);
  QFETCH(QString, selected);
  QFETCH(int, key);
  QFETCH(int, kept);
  Fixture f;
  if (stored >= 0) f.setIRPStackSize(stored);
  ModalAnswerer answerer;
  ServerSettingsDialog dialog(f.dataModule);
  QVERIFY(showSynced(dialog));
  QComboBox* list = irpList(dialog);
  QCOMPARE(list->currentIndex() >= 0 ? std::optional<QString>(list->currentText()) : std::nullopt,
           selected.isNull() ? std::nullopt : std::optional<QString>(selected));
  QCOMPARE(list->count(), 17);
  showTab(dialog, 1);
  if (key) QTest::keyClick(list, Qt::Key(key));
  clickControl(dialog, "btnOk");
  QCOMPARE(f.irpStackSize(), kept < 0 ? std::nullopt : std::optional<std::uint32_t>(kept));
}

void ServerSettings::irpStackSizeOfAnotherTypeIsReportedAndKept() {
  Fixture f;
  f.machine.host().setRegistryText(kParameters, L"IRPStackSize", L"twenty");
  ModalAnswerer answerer;
  ServerSettingsDialog dialog(f.dataModule);
  QVERIFY(showSynced(dialog));
  QCOMPARE(answerer.texts(),
           (QStringList{"Unable to read the registry value IRPStackSize.", kConnectError}));
  QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
  QVERIFY(answerer.seen[0].informativeText.startsWith("System Error.  Code: 1630."));
  QCOMPARE(irpList(dialog)->currentIndex(), -1);
  clickControl(dialog, "btnOk");
  QVERIFY(!dialog.isVisible());
  try {
    f.irpStackSize();
    QFAIL("the text value was replaced");
  } catch (const platform::OsError& error) {
    QCOMPARE(error.code(), platform::kErrorUnsupportedType);
  }
}

void ServerSettings::irpStackSizeUntouchedWhenTheKeyCannotBeOpened() {
  Fixture f;
  f.setIRPStackSize(20);
  f.machine.host().setAdministrator(false);
  ModalAnswerer answerer;
  ServerSettingsDialog dialog(f.dataModule);
  QVERIFY(showSynced(dialog));
  QCOMPARE(irpList(dialog)->currentIndex(), -1);
  showTab(dialog, 1);
  QTest::keyClick(irpList(dialog), Qt::Key_Home);
  clickControl(dialog, "btnOk");
  QVERIFY(!dialog.isVisible());
  QCOMPARE(f.irpStackSize(), std::optional<std::uint32_t>(20));
}

void ServerSettings::scanIPWithOneAddressSaysSo() {
  Fixture f;
  f.machine.host().setNetwork({{L"Ethernet", false, false, {{"127.0.0.2"}}}}, {"127.0.0.2"});
  writeSettingsFile(f.machine, kServerIni, "[Server]\r\nServerIPAddress=127.0.0.9\r\n");
  ModalAnswerer answerer;
  ServerSettingsDialog dialog(f.dataModule);
  QVERIFY(showSynced(dialog));
  clickControl(dialog, "btnScanIP");
  QCOMPARE(answerer.texts().last(), QString("No other IP addresses were found for this computer."));
  QCOMPARE(text(dialog, "edtOverrideServerIP"), QString("127.0.0.9"));
}

// The chooser lists the resolver's addresses, not the detected one first.
void ServerSettings::scanIPPutsTheChosenAddressIntoTheOverrideField() {
  Fixture f;
  f.machine.host().setNetwork({{L"Ethernet", false, false, {{"127.0.0.2"}}}},
                              {"127.0.0.3", "127.0.0.2", "::1"});
  ModalAnswerer answerer;
  QStringList offered;
  answerer.onDialog = [&](QWidget* chooser) {
    for (auto* choice : chooser->findChildren<QRadioButton*>())
      offered << choice->text() + (choice->isChecked() ? "*" : "");
    clickButton(chooser->findChildren<QRadioButton*>().last());
    chooser->close();
  };
  ServerSettingsDialog dialog(f.dataModule);
  QVERIFY(showSynced(dialog));
  clickControl(dialog, "btnScanIP");
  QCOMPARE(offered, (QStringList{"127.0.0.3*", "127.0.0.2"}));
  QCOMPARE(text(dialog, "edtOverrideServerIP"), QString("127.0.0.2"));
  QVERIFY(!settingsFileExists(f.machine, kServerIni));  // stored only by OK
}

void ServerSettings::performanceBoostOpensTheBufferSettings() {
  Fixture f;
  ModalAnswerer answerer;
  QStringList opened;
  answerer.onDialog = [&](QWidget* window) {
    opened << window->windowTitle();
    window->close();
  };
  ServerSettingsDialog dialog(f.dataModule);
  QVERIFY(showSynced(dialog));
  clickControl(dialog, "btnFileIOBuffering");
  QCOMPARE(opened, QStringList{"Server Performance Boost"});
  QVERIFY(dialog.isVisible());
}

void ServerSettings::helpFollowsTheActiveTab() {
  Fixture f;
  ModalAnswerer answerer;
  ServerSettingsDialog dialog(f.dataModule);
  QVERIFY(showSynced(dialog));
  clickControl(dialog, "btnHelp");
  QCOMPARE(lastHelpTopicPage(f.machine), L"\"index.html?Server-Settings2.html\"");
  showTab(dialog, 1);
  clickControl(dialog, "btnHelp");
  QCOMPARE(lastHelpTopicPage(f.machine), L"\"index.html?Support-Use-Only.html\"");
}

QTEST_MAIN(ServerSettings)
#include "test_server_settings.moc"
