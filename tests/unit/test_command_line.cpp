// The command line: the real program run on a simulated machine, for every exit code.
#include <gtest/gtest.h>
#include <signal.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>

#include "app/ServiceTable.h"
#include "cloudcontacts/ContactsApplications.h"
#include "database/ConnectionFile.h"
#include "secrets/Cipher.h"
#include "secrets/CipherKey.h"
#include "services/ServiceManagementQt.h"
#include "support/HeldPort.h"
#include "support/SettingsFiles.h"
#include "support/StandinHangs.h"
#include "support/TestMachine.h"
#include "system/SystemRoutines.h"

namespace {
const wchar_t kServerExe[] = L"C:\\Ringlark5Server\\Ringlark5Server.exe";
const wchar_t kCourierbayExe[] = L"C:\\Courierbay6\\Courierbay6.exe";

struct Result {
  int exit = -1;
  QString out, err;
};

class CommandLine : public ::testing::Test {
 protected:
  // Runs the program without any display, as a script on a server would, with input on its
  // standard input; the installation's secrets are found in their default places.
  // cipherKey: the installation's key given in the environment instead.
  Result run(const QStringList& arguments, const QByteArray& input = {},
             const QString& cipherKey = {}) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", kCipherKeyVariable,
          kCipherKeyFileVariable, kConnectionFileVariable, kContactsApplicationsVariable})
      environment.remove(QString::fromLatin1(variable));
    if (!cipherKey.isEmpty())
      environment.insert(QString::fromLatin1(kCipherKeyVariable), cipherKey);
    environment.insert(QString::fromLatin1(platform::SimulatedHost::kMachineVariable),
                       QString::fromStdString(machine.folder().string()));
    program.setProcessEnvironment(environment);
    program.setChildProcessModifier(closeInheritedDescriptors);  // a held port stays the test's
    program.start(QStringLiteral(RL_CONTROL_CENTER), arguments);
    program.write(input);
    program.closeWriteChannel();
    EXPECT_TRUE(program.waitForFinished(60000)) << arguments.join(' ').toStdString();
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
  }

  void registerService(const char* serviceName, const std::wstring& exe, bool withProgram = true) {
    if (withProgram)
      machine.installStandin(QString::fromStdWString(exe).section('\\', -1).toStdString(), exe);
    machine.host().createService(QString::fromLatin1(serviceName).toStdWString(), exe);
  }

  bool running(const char* image) { return isProcessRunning(QString::fromLatin1(image)); }

  std::uint32_t serverPid() {
    for (const auto& process : machine.host().processSnapshot())
      if (QString::fromStdWString(process.exeFile)
              .compare("Ringlark5Server.exe", Qt::CaseInsensitive) == 0)
        return process.processId;
    return 0;
  }

  TestMachine machine;
};

TEST_F(CommandLine, HelpListsCommandsServicesAndEveryExitCode) {
  for (const char* help : {"--help", "-h"}) {
    Result result = run({QString::fromLatin1(help)});
    EXPECT_EQ(result.exit, 0);
    for (const char* text :
         {"status [--json]", "restart <service>|all", "--timeout <seconds>",
          "config <service> [--start-type auto|delayed|manual|disabled]",
          "Server                Ringlark 5 Server", "0  done", "1  a service operation failed",
          "2  usage", "3  not run as an administrator", "4  the service is not installed"})
      EXPECT_TRUE(result.out.contains(QString::fromLatin1(text))) << text;
    EXPECT_TRUE(result.err.isEmpty());
  }
}

// Wrong words are refused before anything is touched, with the reason on standard error.
TEST_F(CommandLine, UsageErrorsExitWithTwo) {
  registerService("Ringlark 5 Server", kServerExe);
  const QStringList cases[] = {
      {"frobnicate"},
      {"--json"},
      {"start"},
      {"start", "Nonsense"},
      {"start", "Skyloft"},  // hidden from the user, as on the dashboard
      {"start", "Server", "Courierbay"},
      {"status", "Server"},
      {"start", "Server", "--json"},
      {"start", "Server", "--timeout"},
      {"start", "Server", "--timeout", "soon"},
      {"start", "Server", "--timeout=-1"},
      {"stop", "all", "--force"},
      {"config", "all", "--start-type", "manual"},
      {"config", "Server", "--start-type", "sometimes"},
      {"config", "Server", "--start-type"},
      {"config", "Server", "--recovery", "restart:1,restart:2,none,none"},
      {"config", "Server", "--recovery", "reboot"},
      {"config", "Server", "--recovery", "restart:-1"},
      {"config", "Server", "--reset-days", "50000"},
      {"start", "Server", "--recovery", "none"},
  };
  for (const QStringList& arguments : cases) {
    Result result = run(arguments);
    EXPECT_EQ(result.exit, 2) << arguments.join(' ').toStdString();
    EXPECT_TRUE(result.err.contains("Usage: ControlCenter")) << arguments.join(' ').toStdString();
    EXPECT_TRUE(result.out.isEmpty()) << arguments.join(' ').toStdString();
  }
  EXPECT_FALSE(running("ringlark5server.exe"));
}

TEST_F(CommandLine, WithoutAdministratorRightsNothingIsDoneAndTheExitIsThree) {
  registerService("Ringlark 5 Server", kServerExe);
  machine.host().setAdministrator(false);
  for (const QStringList& arguments : {QStringList{"status"}, QStringList{"start", "all"}}) {
    Result result = run(arguments);
    EXPECT_EQ(result.exit, 3);
    EXPECT_TRUE(result.err.contains("do not have sufficient user privileges"));
    EXPECT_TRUE(result.out.isEmpty());
  }
  EXPECT_FALSE(running("ringlark5server.exe"));
}

TEST_F(CommandLine, NamedServiceThatIsNotInstalledExitsWithFour) {
  for (const char* command : {"start", "stop", "restart"}) {
    Result result = run({QString::fromLatin1(command), "Server"});
    EXPECT_EQ(result.exit, 4) << command;
    EXPECT_TRUE(result.err.contains("Ringlark 5 Server is not installed.")) << command;
  }
}

// Names are the rows' infixes or their service names, in any case; start and stop return only
// once the process runs or has ended.
TEST_F(CommandLine, StartStopAndRestartWaitUntilTheServiceHasSettled) {
  registerService("Ringlark 5 Server", kServerExe);
  Result started = run({"start", "server"});
  EXPECT_EQ(started.exit, 0) << started.err.toStdString();
  EXPECT_EQ(started.out, "Ringlark 5 Server started.\n");
  EXPECT_TRUE(running("ringlark5server.exe"));
  EXPECT_EQ(run({"start", "SERVER"}).out, "Ringlark 5 Server is already running.\n");

  const std::uint32_t before = serverPid();
  Result restarted = run({"restart", "ringlark 5 server"});
  EXPECT_EQ(restarted.exit, 0) << restarted.err.toStdString();
  EXPECT_EQ(restarted.out, "Ringlark 5 Server stopped.\nRinglark 5 Server started.\n");
  EXPECT_NE(serverPid(), 0u);
  EXPECT_NE(serverPid(), before);

  Result stopped = run({"stop", "Ringlark 5 Server"});
  EXPECT_EQ(stopped.exit, 0) << stopped.err.toStdString();
  EXPECT_EQ(stopped.out, "Ringlark 5 Server stopped.\n");
  EXPECT_FALSE(running("ringlark5server.exe"));  // at once: the command waited for the end
  EXPECT_EQ(run({"stop", "server"}).out, "Ringlark 5 Server is already stopped.\n");
}

TEST_F(CommandLine, AllPassesOverServicesThatAreNotInstalled) {
  registerService("Ringlark 5 Server", kServerExe);
  registerService("Courierbay 6", kCourierbayExe);
  Result started = run({"start", "all"});
  EXPECT_EQ(started.exit, 0) << started.err.toStdString();
  EXPECT_TRUE(started.out.contains("Auto Update is not installed: passed over.\n"));
  EXPECT_TRUE(started.out.contains("Courierbay started.\n"));
  EXPECT_TRUE(started.out.contains("Ringlark 5 Server started.\n"));
  EXPECT_TRUE(running("courierbay6.exe") && running("ringlark5server.exe"));

  Result status = run({"status"});
  EXPECT_EQ(status.exit, 0);
  EXPECT_TRUE(
      status.out.contains(QRegularExpression("\nServer +running +5\\.2\\.31 +Ringlark 5 Server\n")))
      << status.out.toStdString();
  EXPECT_TRUE(status.out.contains(
      QRegularExpression("\nAutoUpdate +not installed +n/a +Ringlark 5 Auto Update\n")))
      << status.out.toStdString();

  Result stopped = run({"stop", "all"});
  EXPECT_EQ(stopped.exit, 0) << stopped.err.toStdString();
  EXPECT_FALSE(running("courierbay6.exe") || running("ringlark5server.exe"));
}

// Another program holds the server's notifications port: the server stand-in starts, then ends at
// once. The command watches it as the window does and says so, naming the holder.
TEST_F(CommandLine, AServerThatEndsRightAfterItsStartIsAFailureNamingThePortsHolder) {
  registerService("Ringlark 5 Server", kServerExe);
  HeldPort unused = HeldPort::belowChosenPorts(platform::PortListener::Udp,
                                               "127.0.0.9");  // a port nothing on the machine uses
  HeldPort notifications(platform::PortListener::Udp, "127.0.0.2");
  writeSettingsFile(machine, "Ringlark5Server.ini",
                    "[Server]\r\nServerPort=" + std::to_string(unused.port()) +
                        "\r\nNotificationsPort=" + std::to_string(notifications.port()) + "\r\n");
  const QString expected =
      QStringLiteral(
          "ControlCenter: Ringlark 5 Server ended right after it was started.\nPort %1 is in use "
          "by %2 (process %3).")
          .arg(notifications.port())
          .arg(QString::fromStdWString(ownImageName()))
          .arg(ownProcessId());
  for (const char* which : {"server", "all"}) {
    Result result = run({"start", which});
    EXPECT_EQ(result.exit, 1) << which;
    EXPECT_TRUE(result.err.contains(expected)) << result.err.toStdString();
    EXPECT_FALSE(result.out.contains("Ringlark 5 Server started.")) << result.out.toStdString();
  }
}

// A program that ends before any look at it saw it run: the service manager knows it ended, and
// so does the command, without waiting out its time.
TEST_F(CommandLine, AServiceThatEndsBeforeItIsSeenRunningIsAFailureAtOnce) {
  registerService("Courierbay 6", kCourierbayExe, false);
  machine.writeFile(kCourierbayExe, "#!/bin/sh\nexit 3\n");
  std::filesystem::permissions(platform::host().nativePath(kCourierbayExe),
                               std::filesystem::perms::owner_all);
  Result result = run({"start", "courierbay", "--timeout", "20"});
  EXPECT_EQ(result.exit, 1);
  EXPECT_TRUE(result.err.contains("ControlCenter: Courierbay ended right after it was started.\n"))
      << result.err.toStdString();
  EXPECT_FALSE(result.err.contains("Port ")) << result.err.toStdString();
}

TEST_F(CommandLine, JsonStatusHasOneObjectPerShownRow) {
  registerService("Ringlark 5 Server", kServerExe);
  registerService("Courierbay 6", kCourierbayExe, false);  // registered, program missing
  ASSERT_EQ(run({"START", "Server"}).exit, 0);             // commands in any case, as service names
  Result result = run({"Status", "--json"});
  ASSERT_EQ(result.exit, 0) << result.err.toStdString();
  QJsonParseError error;
  const QJsonArray rows = QJsonDocument::fromJson(result.out.toUtf8(), &error).array();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out.toStdString();
  ASSERT_EQ(rows.size(), 6);
  auto row = [&](const char* name) {
    for (const auto& value : rows)
      if (value.toObject()["name"].toString() == QLatin1String(name)) return value.toObject();
    return QJsonObject();
  };
  const QJsonObject noRecovery{{"actions", QJsonArray{"none", "none", "none"}}, {"resetDays", 0}};
  EXPECT_EQ(row("Server"), (QJsonObject{{"name", "Server"},
                                        {"serviceName", "Ringlark 5 Server"},
                                        {"installed", true},
                                        {"running", true},
                                        {"state", "running"},
                                        {"version", "5.2.31"},
                                        {"startType", "manual"},
                                        {"recovery", noRecovery},
                                        {"lastExit", QJsonValue()}}));
  EXPECT_EQ(row("Courierbay"), (QJsonObject{{"name", "Courierbay"},
                                            {"serviceName", "Courierbay 6"},
                                            {"installed", true},
                                            {"running", false},
                                            {"state", "stopped"},
                                            {"version", QJsonValue()},
                                            {"startType", "manual"},
                                            {"recovery", noRecovery},
                                            {"lastExit", QJsonValue()}}));
  EXPECT_EQ(row("AutoUpdate")["installed"], false);
  EXPECT_EQ(row("AutoUpdate")["startType"], QJsonValue());
  EXPECT_TRUE(row("Skyloft").isEmpty());
}

// Set to restart at once on its first failure, the server comes back after a crash, and status
// says how it started, what recovers it and (once stopped) how it last ended.
TEST_F(CommandLine, ConfigSetsStartTypeAndRecoveryThatStatusShows) {
  registerService("Ringlark 5 Server", kServerExe);
  Result set = run({"config", "server", "--start-type", "delayed", "--recovery=restart:0,restart:5",
                    "--reset-days", "2"});
  ASSERT_EQ(set.exit, 0) << set.err.toStdString();
  EXPECT_EQ(set.out,
            "Start type:  delayed\nRecovery:    restart:0,restart:5,none\n"
            "Reset after: 2 days\nLast exit:   none\n");
  ASSERT_EQ(run({"start", "server"}).exit, 0);
  terminateProcessesByName(QStringLiteral("ringlark5server.exe"));
  ASSERT_TRUE(waitUntil([&] { return serverPid() == 0 || !running("ringlark5server.exe"); }));
  Result status = run({"status", "--json"});
  const QJsonArray rows = QJsonDocument::fromJson(status.out.toUtf8()).array();
  QJsonObject server;
  for (const auto& value : rows)
    if (value.toObject()["name"] == "Server") server = value.toObject();
  EXPECT_EQ(server["running"], true);  // restarted when the status looked at it
  EXPECT_EQ(server["startType"], "delayed");
  EXPECT_EQ(
      server["recovery"],
      (QJsonObject{{"actions", QJsonArray{"restart:0", "restart:5", "none"}}, {"resetDays", 2}}));
  ASSERT_EQ(run({"config", "server", "--recovery", "none", "--start-type", "disabled"}).exit, 0);
  ASSERT_EQ(run({"stop", "server"}).exit, 0);
  Result refused = run({"start", "server"});
  EXPECT_EQ(refused.exit, 1);
  EXPECT_TRUE(refused.err.contains("Code: 1058.")) << refused.err.toStdString();
  Result shown = run({"config", "server"});
  EXPECT_TRUE(shown.out.contains("Start type:  disabled\nRecovery:    none,none,none\n"))
      << shown.out.toStdString();
  EXPECT_TRUE(shown.out.contains("Last exit:   0 The operation completed successfully."))
      << shown.out.toStdString();
  EXPECT_EQ(run({"config", "courierbay"}).exit, 4);
}

// A refusal of the service manager carries the Windows code and text, and exits with 1.
TEST_F(CommandLine, FailedOperationsExitWithOne) {
  registerService("Courierbay 6", kCourierbayExe, false);
  Result refused = run({"start", "courierbay"});
  EXPECT_EQ(refused.exit, 1);
  EXPECT_TRUE(
      refused.err.contains("cannot start Courierbay: System Error.  Code: 2. "
                           "The system cannot find the file specified."))
      << refused.err.toStdString();
}

// A hung service: status shows it stopping, and stop ends it as the window's Stop does, whether
// it is stuck in its clean-up and the stop was asked before (the manager refuses a second one) or
// only by this command (still stopping at the timeout), or it is frozen (SIGSTOP) before it can
// act on the stop (the manager gives up after its control wait).
TEST_F(CommandLine, StopEndsAServiceThatDoesNotStopInTime) {
  registerService("Ringlark 5 Server", kServerExe);
  machine.host().setServiceControlWait(std::chrono::milliseconds(500));
  const struct {
    const char* hangs;  // "": frozen by the test
    bool stopAskedBefore;
    const char* said;
  } cases[] = {
      {"stopping", true,
       "Ringlark 5 Server refused the stop request (System Error.  Code: 1061. The service "
       "cannot accept control messages at this time.); its processes are ended."},
      {"stopping", false,
       "Ringlark 5 Server did not stop within 1 second: its processes are ended."},
      {"", false,
       "Ringlark 5 Server refused the stop request (System Error.  Code: 1053. The service did "
       "not respond to the start or control request in a timely fashion.); its processes are "
       "ended."},
  };
  for (const auto& hung : cases) {
    SCOPED_TRACE(std::string(hung.hangs) + (hung.stopAskedBefore ? ", asked before" : ""));
    {
      StandinHangs hangs(hung.hangs);
      ASSERT_EQ(run({"start", "Server"}).exit, 0);
    }
    ASSERT_TRUE(machine.serviceReportsRunning(L"Ringlark 5 Server"));
    const std::uint32_t pid = serverPid();
    if (!*hung.hangs) {
      ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
    }
    if (hung.stopAskedBefore) {
      stopServiceByName(QStringLiteral("Ringlark 5 Server"));
      Result status = run({"status"});
      EXPECT_TRUE(status.out.contains(QRegularExpression("Server +stopping +5.2.31")))
          << status.out.toStdString();
      const QJsonArray rows =
          QJsonDocument::fromJson(run({"status", "--json"}).out.toUtf8()).array();
      QJsonObject server;
      for (const auto& value : rows)
        if (value.toObject()["name"] == "Server") server = value.toObject();
      EXPECT_EQ(server["state"], "stopping");
      EXPECT_EQ(server["running"], true);
    }
    const auto began = std::chrono::steady_clock::now();
    Result stopped = run({"stop", "Server", "--timeout", "1"});
    EXPECT_EQ(stopped.exit, 0) << stopped.err.toStdString();
    EXPECT_TRUE(stopped.err.contains(hung.said)) << stopped.err.toStdString();
    EXPECT_EQ(stopped.out, "Ringlark 5 Server stopped.\n");
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(8));
    EXPECT_FALSE(running("ringlark5server.exe"));
    EXPECT_TRUE(run({"status"}).out.contains(QRegularExpression("Server +stopped")));
  }
}

// A service stuck in its start: status says it is starting, and stop ends it (a start-pending
// service accepts no stop).
TEST_F(CommandLine, StatusShowsAServiceStuckInItsStartAsStartingAndStopEndsIt) {
  registerService("Ringlark 5 Server", kServerExe);
  {
    StandinHangs hangs("starting");
    ASSERT_EQ(run({"start", "Server"}).exit, 0);
  }
  Result status = run({"status"});
  EXPECT_TRUE(status.out.contains(QRegularExpression("Server +starting +5.2.31")))
      << status.out.toStdString();
  Result stopped = run({"stop", "Server", "--timeout", "1"});
  EXPECT_EQ(stopped.exit, 0) << stopped.err.toStdString();
  EXPECT_TRUE(stopped.err.contains("Code: 1061.")) << stopped.err.toStdString();
  EXPECT_FALSE(running("ringlark5server.exe"));
}
}  // namespace

namespace {

QString secretsFolder() {
  return nativeFileName("C:\\ProgramData\\Norvalex Software\\Ringlark 5");
}

class Setup : public CommandLine {
 protected:
  void SetUp() override {
    for (const char* variable : {kCipherKeyVariable, kCipherKeyFileVariable,
                                 kConnectionFileVariable, kContactsApplicationsVariable})
      qunsetenv(variable);
  }
};

// Each file in its default place on the machine, owner-only, read back by the program's loaders.
TEST_F(Setup, WritesTheSecretsWhereTheProgramReadsThem) {
  Result key = run({"setup", "key"});
  ASSERT_EQ(key.exit, 0) << key.err.toStdString();
  QFile keyFile(secretsFolder() + "/cipher.key");
  ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
  const QByteArray digits = keyFile.readAll().trimmed();
  EXPECT_EQ(digits.size(), 40);
  EXPECT_EQ(keyFile.permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

  Result connection = run({"setup", "Connection", "--root-certificate", "C:\\certs\\root.crt"},
                          "signature\npass word\nloginuser\nlogin+password\r\n");
  ASSERT_EQ(connection.exit, 0) << connection.err.toStdString();
  const ConnectionFile file = ConnectionFile::load();
  EXPECT_EQ(decryptString(file.encryptionPassword), "pass word");
  EXPECT_EQ(decryptString(file.loginPassword), "login+password");
  EXPECT_EQ(file.rootCertificate, "C:\\certs\\root.crt");

  Result contacts = run({"setup", "contacts", "--outlook-redirect", "http://localhost/"},
                        "google-key\ngoogle-secret\nms-key\nms-secret\n");
  ASSERT_EQ(contacts.exit, 0) << contacts.err.toStdString();
  const ContactsApplications applications = ContactsApplications::load();
  EXPECT_EQ(decryptString(applications.microsoftSecret), "ms-secret");
  EXPECT_EQ(applications.microsoftOutlookRedirectAddress, "http://localhost/");

  // A second key would orphan what the first enciphered: refused, the file kept.
  Result again = run({"setup", "key"});
  EXPECT_EQ(again.exit, 1);
  EXPECT_TRUE(again.err.contains("exists already")) << again.err.toStdString();
  keyFile.seek(0);
  EXPECT_EQ(keyFile.readAll().trimmed(), digits);
}

// The key given in the environment serves the program but reaches no program it starts.
TEST_F(Setup, AKeyFromTheEnvironmentIsNotInheritedByAProgramTheControlCenterStarts) {
  const QString key = QStringLiteral("00112233445566778899AABBCCDDEEFF00112233");
  Result connection = run({"setup", "connection", "--root-certificate", "C:\\certs\\root.crt"},
                          "signature\npass word\nloginuser\nlogin password\n", key);
  ASSERT_EQ(connection.exit, 0) << connection.err.toStdString();
  qputenv(kCipherKeyVariable, key.toLatin1());
  EXPECT_EQ(decryptString(ConnectionFile::load().loginPassword), "login password");
  qunsetenv(kCipherKeyVariable);

  registerService("Ringlark 5 Server", kServerExe);
  Result started = run({"start", "server"}, {}, key);
  ASSERT_EQ(started.exit, 0) << started.err.toStdString();
  QFile environment(QStringLiteral("/proc/%1/environ").arg(serverPid()));
  ASSERT_TRUE(environment.open(QIODevice::ReadOnly));
  const QList<QByteArray> variables = environment.readAll().split('\0');
  run({"stop", "server"});
  const auto holds = [&](const QByteArray& start) {
    return std::any_of(variables.begin(), variables.end(),
                       [&](const QByteArray& variable) { return variable.startsWith(start); });
  };
  EXPECT_TRUE(holds(QByteArray(platform::SimulatedHost::kMachineVariable) + '='));
  EXPECT_FALSE(holds(QByteArray(kCipherKeyVariable) + '='));
  EXPECT_FALSE(variables.join(' ').contains(key.toLatin1()));
}

TEST_F(Setup, MissingSecretsNameTheirFileAndCommand) {
  try {
    encryptString("x");
    ADD_FAILURE() << "no exception";
  } catch (const CipherKeyMissingError& error) {
    EXPECT_TRUE(QString(error.what()).contains("ControlCenter setup key")) << error.what();
  }
  try {
    ConnectionFile::load();
    ADD_FAILURE() << "no exception";
  } catch (const ConnectionFileError& error) {
    const QString message = error.what();
    // Named as Windows names it, not by the folder that holds the machine.
    EXPECT_TRUE(message.contains("C:\\ProgramData\\Norvalex Software\\Ringlark 5\\connection.conf"))
        << error.what();
    EXPECT_TRUE(message.contains("ControlCenter setup connection")) << error.what();
  }
  Result incomplete = run({"setup", "key"});
  ASSERT_EQ(incomplete.exit, 0);
  incomplete = run({"setup", "contacts"}, "only-one-line\n");
  EXPECT_EQ(incomplete.exit, 1);
  EXPECT_TRUE(incomplete.err.contains("standard input ended")) << incomplete.err.toStdString();
  EXPECT_TRUE(incomplete.out.isEmpty()) << incomplete.out.toStdString();
  EXPECT_FALSE(QFile::exists(secretsFolder() + "/contacts-applications.ini"));
}

TEST_F(Setup, UsageErrorsExitWithTwo) {
  const QStringList cases[] = {{"setup"},
                               {"setup", "everything"},
                               {"setup", "key", "--client-key", "a.key"},
                               {"setup", "connection", "--outlook-redirect", "x"},
                               {"setup", "connection", "--root-certificate"}};
  for (const QStringList& arguments : cases) {
    Result result = run(arguments);
    EXPECT_EQ(result.exit, 2) << arguments.join(' ').toStdString();
    EXPECT_TRUE(result.err.contains("Usage: ControlCenter setup")) << result.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(secretsFolder()));
}

}  // namespace
