// The server settings dialog against the server: statement logging switched to the stored
// setting when the dialog is shown (even when it is then cancelled) and to the check box on OK,
// the status line for an unreachable server and for a refused statement, and the session closed
// after each switch.
#include <QCheckBox>
#include <QLabel>
#include <QtTest>
#include <functional>
#include <optional>

#include "server/ServerSettingsDialog.h"
#include "support/CaseTrace.h"
#include "support/DatabaseTestMain.h"
#include "support/DialogDriver.h"
#include "support/FirstPaint.h"
#include "support/Heartbeat.h"
#include "support/ModalAnswerer.h"
#include "support/SettingsFiles.h"
#include "support/SilentServer.h"
#include "support/TestDatabase.h"

namespace {

const QString kConnectError = "An error occurred while attempting to connect to the database!";
const QString kSavedWithoutLogging =
    "The settings were saved, but the database server's SQL statement logging was not switched "
    "on: the control center could not connect to the database server.";

// Takes a statement away from the program's role for one test.
class RefusedFunction {
 public:
  RefusedFunction(TestDatabase& db, const QString& function) : m_db(db), m_function(function) {
    m_db.exec("REVOKE EXECUTE ON FUNCTION " + m_function + " FROM ringlark_client");
  }
  ~RefusedFunction() {
    m_db.exec("GRANT EXECUTE ON FUNCTION " + m_function + " TO ringlark_client");
  }

 private:
  TestDatabase& m_db;
  QString m_function;
};

// Shown, active, and the statement logging of showing switched (on a thread of its own).
bool showSynced(ServerSettingsDialog& dialog) {
  return showActive(dialog) && QTest::qWaitFor([&] { return !dialog.loggingSyncPending(); }, 10000);
}

}  // namespace

class ServerSettingsLogging : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void showingSwitchesLoggingToTheStoredSettingEvenWhenCancelled();
  void okSwitchesLoggingOnWithItsThresholdsWhenTicked();
  void anUnreachableServerShowsTheStatusLineAndOkStillSaves();
  void aRefusedEnableShowsTheServersMessageARefusedDisableNothing();
  void aSilentServerLeavesTheWindowPaintedAndUsableWhileItConnects();

 private:
  bool loggingEnabled() {
    return fixture->db.value("SELECT enabled FROM configuration.statementlogging").toBool();
  }
  void setLogging(bool enabled) {
    fixture->db.exec(
        "UPDATE configuration.statementlogging SET enabled = $1, minimumexecution = 0, "
        "maximumlogged = 1",
        {enabled});
  }
  void storeLogSQLPerformance(const std::string& value) {
    writeSettingsFile(fixture->machine, "Ringlark5Server.ini",
                      "[Server]\r\nLogSQLPerformance=" + value + "\r\n");
  }
  static QString status(ServerSettingsDialog& dialog) {
    return child<QLabel>(dialog, "lblStatus")->text();
  }

  std::optional<DatabaseTest> fixture;
  std::optional<ModalAnswerer> answerer;
};

void ServerSettingsLogging::init() {
  fixture.emplace();
  answerer.emplace();
}

void ServerSettingsLogging::cleanup() {
  answerer.reset();
  fixture.reset();
}

void ServerSettingsLogging::showingSwitchesLoggingToTheStoredSettingEvenWhenCancelled() {
  const std::vector<std::pair<std::string, bool>> cases = {{"", true}, {"1", true}, {"0", false}};
  for (const auto& [stored, expected] : cases) {
    const CaseTrace trace(QString::fromStdString("LogSQLPerformance=" + stored));
    setLogging(!expected);
    if (!stored.empty()) storeLogSQLPerformance(stored);
    ServerSettingsDialog dialog(fixture->database);
    QVERIFY(showSynced(dialog));
    clickControl(dialog, "btnCancel");
    QCOMPARE(loggingEnabled(), expected);
    QCOMPARE(status(dialog), "");
    QVERIFY(waitFor([&] { return fixture->db.loginSessions() == 0; }));
  }
  QVERIFY(answerer->seen.isEmpty());
}

void ServerSettingsLogging::okSwitchesLoggingOnWithItsThresholdsWhenTicked() {
  storeLogSQLPerformance("0");
  ServerSettingsDialog dialog(fixture->database);
  QVERIFY(showSynced(dialog));
  QVERIFY(!loggingEnabled());
  clickControl(dialog, "chkLogSQLPerformance");
  clickControl(dialog, "btnOk");
  QVERIFY(!dialog.isVisible());
  QVERIFY(loggingEnabled());
  QCOMPARE(fixture->db.value("SELECT minimumexecution FROM configuration.statementlogging").toInt(),
           5);
  QCOMPARE(fixture->db.value("SELECT maximumlogged FROM configuration.statementlogging").toInt(),
           256);
  QVERIFY(
      readSettingsFile(fixture->machine, "Ringlark5Server.ini").find("LogSQLPerformance=1\r\n") !=
      std::string::npos);
  QVERIFY(waitFor([&] { return fixture->db.loginSessions() == 0; }));
}

// The settings are saved all the same. The connect box shows once, as the window opens; OK says
// in one box that the files were saved and what was not done.
void ServerSettingsLogging::anUnreachableServerShowsTheStatusLineAndOkStillSaves() {
  fixture->database.setServerIPAddress(TestDatabase::unreachableAddress());
  setLogging(false);
  ServerSettingsDialog dialog(fixture->database);
  dialog.show();  // the box comes up over the window, once it is on screen
  QVERIFY(waitFor([&] { return !answerer->texts().isEmpty(); }, 10000));
  QCOMPARE(answerer->texts(), QStringList{kConnectError});
  QCOMPARE(status(dialog), "Unable to connect to Server to retrieve information.");
  clickControl(dialog, "btnOk");
  QVERIFY(!dialog.isVisible());
  QCOMPARE(answerer->texts(), (QStringList{kConnectError, kSavedWithoutLogging}));
  QVERIFY(settingsFileExists(fixture->machine, "Ringlark5Server.ini"));
  QVERIFY(!loggingEnabled());
}

void ServerSettingsLogging::aRefusedEnableShowsTheServersMessageARefusedDisableNothing() {
  struct Case {
    const char* function;
    std::string stored;
    bool shown;
  };
  const Case cases[] = {{"public.\"EnableStatementLogging\"(integer, integer)", "1", true},
                        {"public.\"DisableStatementLogging\"()", "0", false}};
  for (const Case& c : cases) {
    const CaseTrace trace(c.function);
    storeLogSQLPerformance(c.stored);
    RefusedFunction refused(fixture->db, c.function);
    ServerSettingsDialog dialog(fixture->database);
    QVERIFY(showSynced(dialog));
    if (c.shown)
      QVERIFY2(status(dialog).contains("permission denied for function"),
               qPrintable(status(dialog)));
    else
      QCOMPARE(status(dialog), "");
    QVERIFY(waitFor([&] { return fixture->db.loginSessions() == 0; }));
    clickControl(dialog, "btnCancel");
  }
  QVERIFY(answerer->seen.isEmpty());
}

// A server that takes the connection and never answers: the window paints before the connect
// begins, and takes clicks while it waits (a 10 ms timer on the user-interface thread keeps
// beating); the connect box and the status line come at the connect's limit.
void ServerSettingsLogging::aSilentServerLeavesTheWindowPaintedAndUsableWhileItConnects() {
  SilentServer silent;
  QVERIFY(!silent.address().isEmpty());
  fixture->database.setServerIPAddress(silent.address());
  ServerSettingsDialog dialog(fixture->database);
  FirstPaint painted(dialog, [&] { return silent.connections(); });
  Heartbeat beat(10);
  dialog.show();
  QVERIFY(waitFor([&] { return silent.connections() == 1; }));
  QVERIFY(dialog.loggingSyncPending());
  auto* trace = child<QCheckBox>(dialog, "chkActivityLogs");
  const bool traced = trace->isChecked();
  clickControl(dialog, "chkActivityLogs");
  QCOMPARE(trace->isChecked(), !traced);
  QVERIFY(answerer->seen.isEmpty());
  QVERIFY(waitFor([&] { return !dialog.loggingSyncPending(); }, 10000));
  QCOMPARE(painted.connectionsThen, 0);  // painted before the connect began
  QVERIFY2(beat.longestGap() <= 250, qPrintable(QString::number(beat.longestGap())));
  QCOMPARE(answerer->texts(), QStringList{kConnectError});
  QCOMPARE(status(dialog), "Unable to connect to Server to retrieve information.");
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  clickControl(dialog, "btnCancel");
}

RL_DATABASE_TEST_MAIN(ServerSettingsLogging)
#include "test_server_settings_logging.moc"
