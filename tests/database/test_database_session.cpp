// The data module's session to the product database: connect, refusals, a server that does not
// answer, the hourglass, reopening on demand, and the server's own checks.
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "database/ConnectionFile.h"
#include "database/DatabaseConnect.h"
#include "database/DatabaseError.h"
#include "database/DatabaseSession.h"
#include "database/ServerQuery.h"
#include "database/SessionSocket.h"
#include "secrets/Cipher.h"
#include "support/ModalAnswerer.h"
#include "support/SilentServer.h"
#include "support/SlowBuild.h"
#include "support/TestDatabase.h"
#include "system/SystemRoutines.h"
#include "widgets/DatabaseConnectBox.h"
#include "widgets/ScreenCursor.h"

namespace {

class DatabaseSessionTest : public DatabaseTest {};

// The installation's connection file with one value swapped for a wrong one.
struct WrongValue {
  const char* what;
  QString ConnectionFile::*member;
  const char* reason;  // what the reason beneath the box says
};

// The reason beneath the error box is plain sentences: none of the client library's layout
// (tabs, line breaks, "FATAL:  "), nor the driver's name or its empty "()".
// Connects the data module the way the windows do: a failure shows the connect error box.
bool connectWithBox() {
  return connectShowingErrors([] { dmMain->connectToDatabase(); });
}

void expectPlainReason(const SeenBox& box) {
  const QString reason = box.informativeText;
  ASSERT_FALSE(reason.isEmpty());
  for (const char* layout : {"\t", "\n", "  ", "()", "QPSQL", "FATAL:", "ERROR:", "CONTEXT"})
    EXPECT_FALSE(reason.contains(layout)) << reason.toStdString() << " holds " << layout;
  EXPECT_TRUE(reason[0].isUpper()) << reason.toStdString();
  EXPECT_TRUE(reason.endsWith('.') || reason.endsWith('?')) << reason.toStdString();
}

// Without an encryption password the link is plain only to this computer's server.
TEST(databaseConnectOptions, AServerElsewhereGetsTlsEvenWithoutAnEncryptionPassword) {
  const struct {
    const char* password;
    const char* rootCertificate;
    bool onThisComputer;
    QStringList expected, absent;
  } cases[] = {
      {"", "", true, {"sslmode=disable"}, {"sslpassword", "sslrootcert"}},
      {"", "", false, {"sslmode=require"}, {"sslpassword", "sslmode=disable"}},
      {"",
       "C:\\ca.pem",
       false,
       {"sslmode=verify-ca", "sslrootcert='C:\\\\ca.pem'"},
       {"sslpassword"}},
      {"key", "", true, {"sslmode=verify-ca", "sslpassword='key'"}, {"sslmode=disable"}},
  };
  for (const auto& c : cases) {
    ConnectionSettings settings;
    settings.RemoteEncryptionPassword = c.password;
    settings.RootCertificate = c.rootCertificate;
    const QString options = databaseConnectOptions(settings, c.onThisComputer);
    for (const QString& part : c.expected)
      EXPECT_TRUE(options.contains(part)) << options.toStdString();
    for (const QString& part : c.absent)
      EXPECT_FALSE(options.contains(part)) << options.toStdString();
  }
  TestMachine machine;
  EXPECT_TRUE(isThisComputersAddress("127.0.0.4"));
  EXPECT_TRUE(isThisComputersAddress(getLocalIPAddress()));
  EXPECT_FALSE(isThisComputersAddress("192.0.2.77"));
}

TEST_F(DatabaseSessionTest, ConnectOpensAnEncryptedSessionAndASecondConnectClosesTheFirst) {
  ModalAnswerer answerer;
  ASSERT_TRUE(connectWithBox());
  EXPECT_TRUE(dmMain->DBSession.databaseOpen());
  EXPECT_GE(sessionSocket(dmMain->DBSession), 0);  // what a call given up is broken through
  EXPECT_TRUE(db.value("SELECT bool_and(s.ssl) FROM pg_stat_ssl s JOIN pg_stat_activity a "
                       "USING (pid) WHERE a.usename = $1",
                       {db.loginUser()})
                  .toBool());
  const QString first =
      db.value("SELECT pid FROM pg_stat_activity WHERE usename = $1", {db.loginUser()}).toString();

  ASSERT_TRUE(connectWithBox());
  EXPECT_TRUE(waitFor([&] { return db.loginSessions() == 1; }));
  EXPECT_NE(
      db.value("SELECT pid FROM pg_stat_activity WHERE usename = $1", {db.loginUser()}).toString(),
      first);
  EXPECT_TRUE(answerer.seen.isEmpty());
}

TEST_F(DatabaseSessionTest, RefusedConnectsShowTheErrorBoxOnceEachTime) {
  const WrongValue cases[] = {
      {"login password", &ConnectionFile::LoginPassword, "password authentication failed"},
      {"signature", &ConnectionFile::Signature,
       "The session did not present the signature of this server."},
      {"encryption password", &ConnectionFile::EncryptionPassword, "private key"},
      {"login user", &ConnectionFile::LoginUser, "no pg_hba.conf entry"}};
  QTemporaryDir folder;
  for (const WrongValue& wrong : cases) {
    SCOPED_TRACE(wrong.what);
    ConnectionFile file = ConnectionFile::load(db.connectionFilePath());
    file.*wrong.member = encryptString(QStringLiteral("not-the-right-value"));
    const QString path = folder.filePath(QStringLiteral("connection.conf"));
    file.save(path);
    qputenv(kConnectionFileVariable, path.toLocal8Bit());

    for (int attempt = 0; attempt < 2; ++attempt) {
      ModalAnswerer answerer;
      EXPECT_FALSE(connectWithBox());
      ASSERT_EQ(answerer.seen.size(), 1);
      EXPECT_EQ(answerer.seen[0].text, QString::fromLatin1(kConnectErrorText));
      EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
      EXPECT_FALSE(answerer.seen[0].informativeText.contains("not-the-right-value"));
      EXPECT_TRUE(answerer.seen[0].informativeText.contains(wrong.reason))
          << answerer.seen[0].informativeText.toStdString();
      expectPlainReason(answerer.seen[0]);
    }
    EXPECT_FALSE(dmMain->DBSession.databaseOpen());
  }
}

TEST_F(DatabaseSessionTest, AnUnreachableServerGivesTheErrorBoxAtOnce) {
  ModalAnswerer answerer;
  dmMain->setServerIPAddress(TestDatabase::unreachableAddress());
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(connectWithBox());
  EXPECT_LT(clock.elapsed(), 3000 + kSlowBuildSlackMs);  // a refusal is not waited out
  ASSERT_EQ(answerer.texts(), QStringList{QString::fromLatin1(kConnectErrorText)});
  EXPECT_TRUE(answerer.seen[0].informativeText.contains("Connection refused"));
  expectPlainReason(answerer.seen[0]);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A server that takes the connection but never answers, before or inside the encrypted link's
// handshake: one attempt, given up after the 5 s limit (well before 10 s; it was 15 s), under
// the hourglass, with the normal cursor back and the reason in plain words.
TEST_F(DatabaseSessionTest, AServerThatNeverAnswersIsGivenUpWithinTheLimitUnderTheHourglass) {
  for (const auto silence : {SilentServer::ssAtOnce, SilentServer::ssAfterAgreeingToTls}) {
    SCOPED_TRACE(silence == SilentServer::ssAtOnce ? "silent at once" : "silent after TLS yes");
    SilentServer silent(silence);
    ASSERT_FALSE(silent.address().isEmpty()) << "no loopback address was free for the server";
    dmMain->setServerIPAddress(silent.address());
    ModalAnswerer answerer;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(connectWithBox());
    const qint64 waited = clock.elapsed();
    RecordProperty(silence == SilentServer::ssAtOnce ? "silent_ms" : "silent_after_tls_ms",
                   int(waited));
    EXPECT_LT(waited, 10000);
    EXPECT_EQ(silent.connections(), 1);
    EXPECT_TRUE(silent.hourglassSeen());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(answerer.texts(), QStringList{QString::fromLatin1(kConnectErrorText)});
    EXPECT_TRUE(answerer.seen[0].informativeText.contains("timeout expired"))
        << answerer.seen[0].informativeText.toStdString();
    expectPlainReason(answerer.seen[0]);
  }
}

// A caller busy with a longer task keeps its hourglass through the connect; the error box of a
// failed connect shows the normal cursor.
TEST_F(DatabaseSessionTest, ABusyCallersHourglassOutlastsTheConnectButNotItsErrorBox) {
  ModalAnswerer answerer;
  HourglassScope busy;
  ASSERT_TRUE(connectWithBox());
  EXPECT_NE(QApplication::overrideCursor(), nullptr);

  dmMain->setServerIPAddress(TestDatabase::unreachableAddress());
  EXPECT_FALSE(connectWithBox());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  ASSERT_EQ(answerer.seen.size(), 1);
  EXPECT_FALSE(answerer.seen[0].hourglass);
}

TEST_F(DatabaseSessionTest, AQueueCallAfterDisconnectReopensTheSessionAndLeavesItOpen) {
  ModalAnswerer answerer;
  ASSERT_TRUE(connectWithBox());
  dmMain->disconnectFromDatabase();
  EXPECT_TRUE(waitFor([&] { return db.loginSessions() == 0; }));

  EXPECT_EQ(dmMain->getQueueCount(), 6);
  EXPECT_TRUE(dmMain->DBSession.databaseOpen());
  EXPECT_EQ(db.loginSessions(), 1);
}

// A session that logged on with the role's password but did not present the signature can
// neither open the database, nor run a call, nor read a table.
TEST_F(DatabaseSessionTest, TheServerRefusesEveryCallOfASessionWithoutTheSignature) {
  ModalAnswerer answerer;
  applyConnectionSettings(dmMain->DBSession, db.serverAddress());
  dmMain->DBSession.Settings.RemoteSignature.clear();
  dmMain->DBSession.openSession();

  EXPECT_THROW(dmMain->DBSession.openDatabase(), DatabaseError);
  for (const char* sql :
       {"SELECT * FROM \"GetQueueCount\"()", "SELECT * FROM Configuration.LoggedStatements",
        "SELECT * FROM courierbay.autoforwardqueue", "SELECT \"ClearMessageQueue\"()"}) {
    QSqlQuery query(dmMain->DBSession.connection());
    EXPECT_FALSE(query.exec(QString::fromLatin1(sql))) << sql;
  }
  EXPECT_EQ(db.queueIDs().size(), 6);
}

TEST_F(DatabaseSessionTest, StatementLoggingKeepsTheNewestUpToTheMaximum) {
  ModalAnswerer answerer;
  ASSERT_TRUE(connectWithBox());
  dmMain->execSQL(ServerInterface::qryEnableSQLLogging());
  EXPECT_EQ(db.column("SELECT concat_ws(' ', enabled::text, minimumexecution, maximumlogged) "
                      "FROM configuration.statementlogging"),
            QStringList{"true 5 256"});

  QSqlQuery lower(dmMain->DBSession.connection());
  ASSERT_TRUE(lower.exec("SELECT \"EnableStatementLogging\"(0, 3)"))
      << lower.lastError().text().toStdString();
  for (int i = 0; i < 5; ++i) dmMain->getQueueCount();
  dmMain->deleteQueuedMessagesByMessageType(kMessageTypeSMS);

  ServerQuery log(dmMain->DBSession, ServerInterface::qryLoadSQLPerformanceLog());
  log.open();
  QList<int> rowsAffected;
  while (log.next()) {
    EXPECT_EQ(log.asString("User"), db.loginUser());
    EXPECT_EQ(log.asString("Process"), "test_database_session");
    EXPECT_TRUE(log.asDateTime("ExecutedOn").isValid());
    rowsAffected << log.asInteger("RowsAffected");
  }
  EXPECT_EQ(rowsAffected, QList<int>({1, 1, 2}));  // two counts, then two SMS removed

  dmMain->execSQL(ServerInterface::qryDisableSQLLogging());
  dmMain->getQueueCount();
  EXPECT_EQ(db.value("SELECT count(*) FROM configuration.statementlog").toInt(), 3);
}

}  // namespace
