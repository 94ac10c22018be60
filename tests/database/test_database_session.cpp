// The data module's session to the product database: connect, refusals, reopening on demand,
// and the server's own checks.
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "common/CommonMethods.h"
#include "database/ConnectionFile.h"
#include "database/DatabaseConnect.h"
#include "database/DatabaseError.h"
#include "database/ServerQuery.h"
#include "support/ModalAnswerer.h"
#include "support/TestDatabase.h"

namespace {

class DatabaseSession : public DatabaseTest {};

// The installation's connection file with one value swapped for a wrong one.
struct WrongValue {
  const char* what;
  QString TConnectionFile::*member;
};

TEST_F(DatabaseSession, ConnectOpensAnEncryptedSessionAndASecondConnectClosesTheFirst) {
  ModalAnswerer answerer;
  ASSERT_TRUE(dmMain->ConnectToDatabase());
  EXPECT_TRUE(dmMain->DBSession.DatabaseOpen());
  EXPECT_TRUE(db.Value("SELECT bool_and(s.ssl) FROM pg_stat_ssl s JOIN pg_stat_activity a "
                       "USING (pid) WHERE a.usename = $1",
                       {db.LoginUser()})
                  .toBool());
  const QString first =
      db.Value("SELECT pid FROM pg_stat_activity WHERE usename = $1", {db.LoginUser()}).toString();

  ASSERT_TRUE(dmMain->ConnectToDatabase());
  EXPECT_TRUE(WaitFor([&] { return db.LoginSessions() == 1; }));
  EXPECT_NE(
      db.Value("SELECT pid FROM pg_stat_activity WHERE usename = $1", {db.LoginUser()}).toString(),
      first);
  EXPECT_TRUE(answerer.seen.isEmpty());
}

TEST_F(DatabaseSession, RefusedConnectsShowTheErrorBoxOnceEachTime) {
  const WrongValue cases[] = {{"login password", &TConnectionFile::LoginPassword},
                              {"signature", &TConnectionFile::Signature},
                              {"encryption password", &TConnectionFile::EncryptionPassword},
                              {"login user", &TConnectionFile::LoginUser}};
  QTemporaryDir folder;
  for (const WrongValue& wrong : cases) {
    SCOPED_TRACE(wrong.what);
    TConnectionFile file = TConnectionFile::Load(db.ConnectionFile());
    file.*wrong.member = EncryptString(QStringLiteral("not-the-right-value"));
    const QString path = folder.filePath(QStringLiteral("connection.conf"));
    file.Save(path);
    qputenv(kConnectionFileVariable, path.toLocal8Bit());

    for (int attempt = 0; attempt < 2; ++attempt) {
      ModalAnswerer answerer;
      EXPECT_FALSE(dmMain->ConnectToDatabase());
      ASSERT_EQ(answerer.seen.size(), 1);
      EXPECT_EQ(answerer.seen[0].text, QString::fromLatin1(kConnectErrorText));
      EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
      EXPECT_FALSE(answerer.seen[0].informativeText.contains("not-the-right-value"));
    }
    EXPECT_FALSE(dmMain->DBSession.DatabaseOpen());
  }
}

TEST_F(DatabaseSession, AnUnreachableServerGivesTheErrorBox) {
  ModalAnswerer answerer;
  dmMain->SetServerIPAddress(TestDatabase::UnreachableAddress());
  EXPECT_FALSE(dmMain->ConnectToDatabase());
  EXPECT_EQ(answerer.texts(), QStringList{QString::fromLatin1(kConnectErrorText)});
}

TEST_F(DatabaseSession, AQueueCallAfterDisconnectReopensTheSessionAndLeavesItOpen) {
  ModalAnswerer answerer;
  ASSERT_TRUE(dmMain->ConnectToDatabase());
  dmMain->DisconnectFromDatabase();
  EXPECT_TRUE(WaitFor([&] { return db.LoginSessions() == 0; }));

  EXPECT_EQ(dmMain->GetQueueCount(), 6);
  EXPECT_TRUE(dmMain->DBSession.DatabaseOpen());
  EXPECT_EQ(db.LoginSessions(), 1);
}

// A session that logged on with the role's password but did not present the signature can
// neither open the database, nor run a call, nor read a table.
TEST_F(DatabaseSession, TheServerRefusesEveryCallOfASessionWithoutTheSignature) {
  ModalAnswerer answerer;
  ApplyConnectionSettings(dmMain->DBSession, db.ServerAddress());
  dmMain->DBSession.Settings.RemoteSignature.clear();
  dmMain->DBSession.OpenSession();

  EXPECT_THROW(dmMain->DBSession.OpenDatabase(), EDatabaseError);
  for (const char* sql :
       {"SELECT * FROM \"GetQueueCount\"()", "SELECT * FROM Configuration.LoggedStatements",
        "SELECT * FROM courierbay.autoforwardqueue", "SELECT \"ClearMessageQueue\"()"}) {
    QSqlQuery query(dmMain->DBSession.Connection());
    EXPECT_FALSE(query.exec(QString::fromLatin1(sql))) << sql;
  }
  EXPECT_EQ(db.QueueIDs().size(), 6);
}

TEST_F(DatabaseSession, StatementLoggingKeepsTheNewestUpToTheMaximum) {
  ModalAnswerer answerer;
  ASSERT_TRUE(dmMain->ConnectToDatabase());
  dmMain->ExecSQL(ServerInterface::qryEnableSQLLogging());
  EXPECT_EQ(db.Column("SELECT concat_ws(' ', enabled::text, minimumexecution, maximumlogged) "
                      "FROM configuration.statementlogging"),
            QStringList{"true 5 256"});

  QSqlQuery lower(dmMain->DBSession.Connection());
  ASSERT_TRUE(lower.exec("SELECT \"EnableStatementLogging\"(0, 3)"))
      << lower.lastError().text().toStdString();
  for (int i = 0; i < 5; ++i) dmMain->GetQueueCount();
  dmMain->DeleteQueuedMessagesByMessageType(kMessageTypeSMS);

  TServerQuery log(dmMain->DBSession, ServerInterface::qryLoadSQLPerformanceLog());
  log.Open();
  QList<int> rowsAffected;
  while (log.Next()) {
    EXPECT_EQ(log.AsString("User"), db.LoginUser());
    EXPECT_EQ(log.AsString("Process"), "test_database_session");
    EXPECT_TRUE(log.AsDateTime("ExecutedOn").isValid());
    rowsAffected << log.AsInteger("RowsAffected");
  }
  EXPECT_EQ(rowsAffected, QList<int>({1, 1, 2}));  // two counts, then two SMS removed

  dmMain->ExecSQL(ServerInterface::qryDisableSQLLogging());
  dmMain->GetQueueCount();
  EXPECT_EQ(db.Value("SELECT count(*) FROM configuration.statementlog").toInt(), 3);
}

}  // namespace
