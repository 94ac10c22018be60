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
  bool LoggingEnabled() {
    return db.Value("SELECT enabled FROM configuration.statementlogging").toBool();
  }
  void SetLogging(bool enabled) {
    db.Exec(
        "UPDATE configuration.statementlogging SET enabled = $1, minimumexecution = 0, "
        "maximumlogged = 1",
        {enabled});
  }
  void StoreLogSQLPerformance(const std::string& value) {
    WriteSettingsFile(machine, "Ringlark5Server.ini",
                      "[Server]\r\nLogSQLPerformance=" + value + "\r\n");
  }
  static QString Status(ServerSettingsDialog& dialog) {
    return Child<QLabel>(dialog, "lblStatus")->text();
  }

  ModalAnswerer answerer;
};

// Takes a statement away from the program's role for one test.
class RefusedFunction {
 public:
  RefusedFunction(TestDatabase& db, const QString& function) : m_db(db), m_function(function) {
    m_db.Exec("REVOKE EXECUTE ON FUNCTION " + m_function + " FROM ringlark_client");
  }
  ~RefusedFunction() {
    m_db.Exec("GRANT EXECUTE ON FUNCTION " + m_function + " TO ringlark_client");
  }

 private:
  TestDatabase& m_db;
  QString m_function;
};

TEST_F(ServerSettingsLogging, ShowingSwitchesLoggingToTheStoredSettingEvenWhenCancelled) {
  const std::vector<std::pair<std::string, bool>> cases = {{"", true}, {"1", true}, {"0", false}};
  for (const auto& [stored, expected] : cases) {
    SCOPED_TRACE("LogSQLPerformance=" + stored);
    SetLogging(!expected);
    if (!stored.empty()) StoreLogSQLPerformance(stored);
    ServerSettingsDialog dialog;
    ASSERT_TRUE(ShowActive(dialog));
    ClickControl(dialog, "btnCancel");
    EXPECT_EQ(LoggingEnabled(), expected);
    EXPECT_EQ(Status(dialog), "");
    EXPECT_TRUE(WaitFor([&] { return db.LoginSessions() == 0; }));
  }
  EXPECT_TRUE(answerer.seen.isEmpty());
}

TEST_F(ServerSettingsLogging, OkSwitchesLoggingOnWithItsThresholdsWhenTicked) {
  StoreLogSQLPerformance("0");
  ServerSettingsDialog dialog;
  ASSERT_TRUE(ShowActive(dialog));
  ASSERT_FALSE(LoggingEnabled());
  ClickControl(dialog, "chkLogSQLPerformance");
  ClickControl(dialog, "btnOk");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(LoggingEnabled());
  EXPECT_EQ(db.Value("SELECT minimumexecution FROM configuration.statementlogging").toInt(), 5);
  EXPECT_EQ(db.Value("SELECT maximumlogged FROM configuration.statementlogging").toInt(), 256);
  EXPECT_NE(ReadSettingsFile(machine, "Ringlark5Server.ini").find("LogSQLPerformance=1\r\n"),
            std::string::npos);
  EXPECT_TRUE(WaitFor([&] { return db.LoginSessions() == 0; }));
}

// The settings are saved all the same; each connect shows the session's box once.
TEST_F(ServerSettingsLogging, AnUnreachableServerShowsTheStatusLineAndOkStillSaves) {
  dataModule.SetServerIPAddress(TestDatabase::UnreachableAddress());
  SetLogging(false);
  ServerSettingsDialog dialog;
  dialog.show();  // the box comes up over the window, once it is on screen
  ASSERT_TRUE(WaitFor([&] { return !answerer.texts().isEmpty(); }));
  EXPECT_EQ(answerer.texts(), QStringList{kConnectError});
  EXPECT_EQ(Status(dialog), "Unable to connect to Server to retrieve information.");
  ClickControl(dialog, "btnOk");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(answerer.texts(), (QStringList{kConnectError, kConnectError}));
  EXPECT_TRUE(SettingsFileExists(machine, "Ringlark5Server.ini"));
  EXPECT_FALSE(LoggingEnabled());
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
    StoreLogSQLPerformance(c.stored);
    RefusedFunction refused(db, c.function);
    ServerSettingsDialog dialog;
    ASSERT_TRUE(ShowActive(dialog));
    if (c.shown)
      EXPECT_TRUE(Status(dialog).contains("permission denied for function"))
          << Status(dialog).toStdString();
    else
      EXPECT_EQ(Status(dialog), "");
    EXPECT_TRUE(WaitFor([&] { return db.LoginSessions() == 0; }));
    ClickControl(dialog, "btnCancel");
  }
  EXPECT_TRUE(answerer.seen.isEmpty());
}

}  // namespace
