// Start-up on machines with damaged or unwritable files: the error is reported and the dashboard
// runs with what it could load.
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/DashboardFixture.h"
#include "support/ModalAnswerer.h"
#include "support/SettingsFiles.h"

namespace {

std::filesystem::path settingsNativePath(TestMachine& machine, const std::string& fileName) {
  return machine.host().nativePath(settingsFilePath(fileName));
}

struct StartupFault {
  const char* name;
  std::function<void(TestMachine&)> damage;
  const char* reported;  // part of the error report's message
};

const StartupFault kFaults[] = {
    {"server settings file is a folder",
     [](TestMachine& m) {
       std::filesystem::create_directories(settingsNativePath(m, "Ringlark5Server.ini"));
     },
     "Cannot open file"},
    {"code page of the machine is damaged",
     [](TestMachine& m) {
       writeSettingsFile(m, "Ringlark5Server.ini", "[Server]\r\nServerIPAddress=127.0.0.3\r\n");
       m.setRawSetting("ansiCodePage", "Western");
     },
     "The file or directory is corrupted and unreadable."},
    {"server configuration cannot be written after the chooser",
     [](TestMachine& m) {
       writeSettingsFile(m, "Ringlark5Server.ini", "[Server]\r\nServerIPAddress=127.0.0.3\r\n");
       std::filesystem::create_directories(settingsNativePath(m, "ServerConfiguration.ini"));
     },
     "ServerConfiguration.ini\". Access is denied."},
    {"another user made the product folder a junction",
     [](TestMachine& m) {
       m.host().actAsOtherUser(true);
       m.host().createLink(L"C:\\Users\\Public\\Documents\\Norvalex Software",
                           L"C:\\Windows\\System32");
       m.host().actAsOtherUser(false);
     },
     "Norvalex Software\" is a junction or link to another place"},
};

}  // namespace

class StartupFaults : public QObject {
  Q_OBJECT
 private slots:
  void damagedFilesAreReportedAndTheDashboardRuns();
};

void StartupFaults::damagedFilesAreReportedAndTheDashboardRuns() {
  for (const StartupFault& fault : kFaults) {
    TestMachine machine;
    fault.damage(machine);
    ModalAnswerer answerer;  // the chooser, where shown, is closed: its first address is taken
    MainWindow window;
    window.show();
    QTRY_COMPARE(answerer.seen.size(), 1);
    QVERIFY2(answerer.seen[0].icon == QMessageBox::Critical, fault.name);
    QVERIFY2(answerer.seen[0].text.contains(QString::fromLatin1(fault.reported)),
             qPrintable(QString::fromLatin1(fault.name) + ": " + answerer.seen[0].text));
    QVERIFY2(child<QTimer>(window, "ServiceTimer")->isActive(), fault.name);
    pollOnce(window);
    QCOMPARE(statusLabel(window, "Server")->caption(), QString("Service is NOT installed."));
    QVERIFY2(!window.serverIPAddress().isEmpty(), fault.name);
  }
}

QTEST_MAIN(StartupFaults)
#include "test_startup_faults.moc"
