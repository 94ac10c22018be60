// The server settings dialog against the server: statement logging switched to the stored
// setting when the dialog is shown (even when it is then cancelled) and to the check box on OK,
// the status line for an unreachable server and for a refused statement, and the session closed
// after each switch.
#include <QCheckBox>
#include <QLabel>

#include "server/ServerSettingsDialog.h"
#include "support/DialogDriver.h"
#include "support/ModalAnswerer.h"
#include "support/SettingsFiles.h"
#include "support/TestDatabase.h"

namespace {

const QString kConnectError = "An error occurred while attempting to connect to the database!";

class ServerSettingsLogging : public DatabaseTest {
 protected:
  bool loggingEnabled() {
    return db.value("SELECT enabled FROM configuration.statementlogging").toBool();
  }
  void setLogging(bool enabled) {
    db.exec(
        "UPDATE configuration.statementlogging SET enabled = $1, minimumexecution = 0, "
        "maximumlogged = 1",
        {enabled});
  }
  void storeLogSQLPerformance(const std::string& value) {
    writeSettingsFile(machine, "Ringlark5Server.ini",
                      "[Server]\r\nLogSQLPerformance=" + value + "\r\n");
  }
  static QString status(ServerSettingsDialog& dialog) {
    return child<QLabel>(dialog, "lblStatus")->text();
  }

  ModalAnswerer answerer;
};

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

TEST_F(ServerSettingsLogging, ShowingSwitchesLoggingToTheStoredSettingEvenWhenCancelled) {
  const std::vector<std::pair<std::string, bool>> cases = {{"", true}, {"1", true}, {"0", false}};
  for (const auto& [stored, expected] : cases) {
    SCOPED_TRACE("LogSQLPerformance=" + stored);
    setLogging(!expected);
    if (!stored.empty()) storeLogSQLPerformance(stored);
    ServerSettingsDialog dialog;
    ASSERT_TRUE(showActive(dialog));
    clickControl(dialog, "btnCancel");
    EXPECT_EQ(loggingEnabled(), expected);
    EXPECT_EQ(status(dialog), "");
    EXPECT_TRUE(waitFor([&] { return db.loginSessions() == 0; }));
  }
  EXPECT_TRUE(answerer.seen.isEmpty());
}

TEST_F(ServerSettingsLogging, OkSwitchesLoggingOnWithItsThresholdsWhenTicked) {
  storeLogSQLPerformance("0");
  ServerSettingsDialog dialog;
  ASSERT_TRUE(showActive(dialog));
  ASSERT_FALSE(loggingEnabled());
  clickControl(dialog, "chkLogSQLPerformance");
  clickControl(dialog, "btnOk");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(loggingEnabled());
  EXPECT_EQ(db.value("SELECT minimumexecution FROM configuration.statementlogging").toInt(), 5);
  EXPECT_EQ(db.value("SELECT maximumlogged FROM configuration.statementlogging").toInt(), 256);
  EXPECT_NE(readSettingsFile(machine, "Ringlark5Server.ini").find("LogSQLPerformance=1\r\n"),
            std::string::npos);
  EXPECT_TRUE(waitFor([&] { return db.loginSessions() == 0; }));
}

// The settings are saved all the same; each connect shows the session's box once.
TEST_F(ServerSettingsLogging, AnUnreachableServerShowsTheStatusLineAndOkStillSaves) {
  dataModule.setServerIPAddress(TestDatabase::unreachableAddress());
  setLogging(false);
  ServerSettingsDialog dialog;
  dialog.show();  // the box comes up over the window, once it is on screen
  ASSERT_TRUE(waitFor([&] { return !answerer.texts().isEmpty(); }));
  EXPECT_EQ(answerer.texts(), QStringList{kConnectError});
  EXPECT_EQ(status(dialog), "Unable to connect to Server to retrieve information.");
  clickControl(dialog, "btnOk");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(answerer.texts(), (QStringList{kConnectError, kConnectError}));
  EXPECT_TRUE(settingsFileExists(machine, "Ringlark5Server.ini"));
  EXPECT_FALSE(loggingEnabled());
}

TEST_F(ServerSettingsLogging, ARefusedEnableShowsTheServersMessageARefusedDisableNothing) {
  struct Case {
    const char* function;
    std::string stored;
    bool shown;
  };
  const Case cases[] = {{"public.\"EnableStatementLogging\"(integer, integer)", "1", true},
                        {"public.\"DisableStatementLogging\"()", "0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    storeLogSQLPerformance(c.stored);
    RefusedFunction refused(db, c.function);
    ServerSettingsDialog dialog;
    ASSERT_TRUE(showActive(dialog));
    if (c.shown)
      EXPECT_TRUE(status(dialog).contains("permission denied for function"))
          << status(dialog).toStdString();
    else
      EXPECT_EQ(status(dialog), "");
    EXPECT_TRUE(waitFor([&] { return db.loginSessions() == 0; }));
    clickControl(dialog, "btnCancel");
  }
  EXPECT_TRUE(answerer.seen.isEmpty());
}

}  // namespace
