// The data module's session to the product database: connect, refusals, a server that does not
// answer, the hourglass, reopening on demand, and the server's own checks.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "database/ConnectionFile.h"
#include "database/DatabaseConnect.h"
#include "database/DatabaseError.h"
#include "database/DatabaseSession.h"
#include "database/ServerQuery.h"
#include "database/SessionSocket.h"
#include "secrets/Cipher.h"
#include "support/CaseTrace.h"
#include "support/DatabaseTestMain.h"
#include "support/FakeDatabaseServer.h"
#include "support/ModalAnswerer.h"
#include "support/SilentServer.h"
#include "support/SlowBuild.h"
#include "support/TestDatabase.h"
#include "widgets/DatabaseConnectBox.h"
#include "widgets/ScreenCursor.h"

namespace {

// The installation's connection file with one value swapped for a wrong one.
struct WrongValue {
  const char* what;
  QString ConnectionFile::*member;
  const char* reason;  // what the reason beneath the box says
};

// The reason beneath the error box is plain sentences: none of the client library's layout
// (tabs, line breaks, "FATAL:  "), nor the driver's name or its empty "()".
// Connects the data module the way the windows do: a failure shows the connect error box.
bool connectWithBox(ProductDatabase& database) {
  return connectShowingErrors([&database] { database.connectToDatabase(); });
}

void expectPlainReason(const SeenBox& box) {
  const QString reason = box.informativeText;
  QVERIFY(!reason.isEmpty());
  for (const char* layout : {"\t", "\n", "  ", "()", "QPSQL", "FATAL:", "ERROR:", "CONTEXT"})
    QVERIFY2(!reason.contains(layout), qPrintable(reason + " holds " + layout));
  QVERIFY2(reason[0].isUpper(), qPrintable(reason));
  QVERIFY2(reason.endsWith('.') || reason.endsWith('?'), qPrintable(reason));
}

}  // namespace

class DatabaseSessionTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void everyConnectAuthenticatesTheServerWhateverTheEncryptionPassword();
  void connectOpensAnEncryptedSessionAndASecondConnectClosesTheFirst();
  void refusedConnectsShowTheErrorBoxOnceEachTime();
  void aFakeServerGetsNeitherTheLoginPasswordNorTheSignature();
  void aServerTrustedForItsAddressStillGetsNoClearTextPassword();
  void aConnectionWithoutARootCertificateIsRefusedNamingTheCommand();
  void anUnreachableServerGivesTheErrorBoxAtOnce();
  void aServerThatNeverAnswersIsGivenUpWithinTheLimitUnderTheHourglass();
  void aBusyCallersHourglassOutlastsTheConnectButNotItsErrorBox();
  void aQueueCallAfterDisconnectReopensTheSessionAndLeavesItOpen();
  void theServerRefusesEveryCallOfASessionWithoutTheSignature();
  void statementLoggingKeepsTheNewestUpToTheMaximum();

 private:
  std::optional<DatabaseTest> fixture;
};

// The options test needs no server and brings its own machine.
void DatabaseSessionTest::init() {
  if (QByteArray(QTest::currentTestFunction()) !=
      "everyConnectAuthenticatesTheServerWhateverTheEncryptionPassword")
    fixture.emplace();
}

void DatabaseSessionTest::cleanup() {
  fixture.reset();
}

// Every connect authenticates the server, whatever the encryption password; without the
// authority's root certificate there is no connect at all.
void DatabaseSessionTest::everyConnectAuthenticatesTheServerWhateverTheEncryptionPassword() {
  const QStringList always{"sslmode=verify-full", "channel_binding=require",
                           "sslrootcert='C:\\\\ca.pem'"};
  const struct {
    const char* password;
    QStringList expected, absent;
  } cases[] = {
      {"", always, {"sslpassword", "sslmode=disable", "sslmode=require", "verify-ca"}},
      {"key", always + QStringList{"sslpassword='key'"}, {"sslmode=disable", "verify-ca"}},
  };
  for (const auto& c : cases) {
    const CaseTrace trace(c.password);
    ConnectionSettings settings;
    settings.remoteEncryptionPassword = c.password;
    settings.rootCertificate = "C:\\ca.pem";
    const QString options = databaseConnectOptions(settings);
    for (const QString& part : c.expected) QVERIFY2(options.contains(part), qPrintable(options));
    for (const QString& part : c.absent) QVERIFY2(!options.contains(part), qPrintable(options));

    settings.rootCertificate.clear();
    try {
      databaseConnectOptions(settings);
      QFAIL("a connect without a root certificate was allowed");
    } catch (const DatabaseError& error) {
      QCOMPARE(QString::fromUtf8(error.what()), QString::fromLatin1(kNoRootCertificateText));
    }
  }
}

void DatabaseSessionTest::connectOpensAnEncryptedSessionAndASecondConnectClosesTheFirst() {
  ModalAnswerer answerer;
  QVERIFY(connectWithBox(fixture->database));
  QVERIFY(fixture->database.session().databaseOpen());
  QVERIFY(sessionSocket(fixture->database.session()) >=
          0);  // what a call given up is broken through
  QVERIFY(fixture->db
              .value("SELECT bool_and(s.ssl) FROM pg_stat_ssl s JOIN pg_stat_activity a "
                     "USING (pid) WHERE a.usename = $1",
                     {fixture->db.loginUser()})
              .toBool());
  const QString first =
      fixture->db
          .value("SELECT pid FROM pg_stat_activity WHERE usename = $1", {fixture->db.loginUser()})
          .toString();

  QVERIFY(connectWithBox(fixture->database));
  QVERIFY(waitFor([&] { return fixture->db.loginSessions() == 1; }));
  QVERIFY(
      fixture->db
          .value("SELECT pid FROM pg_stat_activity WHERE usename = $1", {fixture->db.loginUser()})
          .toString() != first);
  QVERIFY(answerer.seen.isEmpty());
}

void DatabaseSessionTest::refusedConnectsShowTheErrorBoxOnceEachTime() {
  const WrongValue cases[] = {
      {"login password", &ConnectionFile::loginPassword, "password authentication failed"},
      {"signature", &ConnectionFile::signature,
       "The session did not present the signature of this server."},
      {"encryption password", &ConnectionFile::encryptionPassword, "private key"},
      {"login user", &ConnectionFile::loginUser, "no pg_hba.conf entry"}};
  QTemporaryDir folder;
  for (const WrongValue& wrong : cases) {
    const CaseTrace trace(wrong.what);
    ConnectionFile file = ConnectionFile::load(fixture->db.connectionFilePath());
    file.*wrong.member = encryptString(QStringLiteral("not-the-right-value"));
    const QString path = folder.filePath(QStringLiteral("connection.conf"));
    file.save(path);
    qputenv(kConnectionFileVariable, path.toLocal8Bit());

    for (int attempt = 0; attempt < 2; ++attempt) {
      ModalAnswerer answerer;
      QVERIFY(!connectWithBox(fixture->database));
      QCOMPARE(answerer.seen.size(), 1);
      QCOMPARE(answerer.seen[0].text, QString::fromLatin1(kConnectErrorText));
      QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
      QVERIFY(!answerer.seen[0].informativeText.contains("not-the-right-value"));
      QVERIFY2(answerer.seen[0].informativeText.contains(wrong.reason),
               qPrintable(answerer.seen[0].informativeText));
      expectPlainReason(answerer.seen[0]);
    }
    QVERIFY(!fixture->database.session().databaseOpen());
  }
}

namespace {

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return file.readAll();
}

FakeDatabaseServer::Identity identity(const QString& certificate, const QString& key,
                                      const QByteArray& passphrase = {}) {
  return {QSslCertificate(fileBytes(certificate)),
          QSslKey(fileBytes(key), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey, passphrase)};
}

// A client that checks less than the program: what it hands the fake server shows that the
// fake server would get the secrets from a client that did not refuse it.
void connectCheckingLess(const QString& address, const ConnectionSettings& s,
                         const QString& tlsOptions) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("weak"));
  db.setHostName(address);
  db.setPort(kDatabasePort);
  db.setDatabaseName(QString::fromLatin1(kDatabaseName));
  db.setUserName(s.loginUser);
  db.setPassword(s.loginPassword);
  db.setConnectOptions(tlsOptions +
                       QStringLiteral(";connect_timeout=5;gssencmode=disable;"
                                      "options='-c ringlark.signature=") +
                       s.remoteSignature + u'\'');
  db.open();
  db.close();
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("weak"));
}

}  // namespace

// Servers that would take the login: one presenting the installation's client certificate, one
// with the real server's certificate at another address, one without TLS; each asks for the
// password in clear text. The program gives none of them anything, and says why in a sentence.
void DatabaseSessionTest::aFakeServerGetsNeitherTheLoginPasswordNorTheSignature() {
  applyConnectionSettings(fixture->database.session(), fixture->db.serverAddress());
  const ConnectionSettings real = fixture->database.session().settings;
  const QString server = testDatabaseFolder() + "/server/";
  const struct {
    const char* what;
    std::optional<FakeDatabaseServer::Identity> identity;
    QString lessChecking;  // the TLS options of a client that connects to it
  } cases[] = {
      {"the client certificate",
       identity(server + "client/client.crt", server + "client/client.key",
                real.remoteEncryptionPassword.toUtf8()),
       "sslmode=require"},
      {"the server certificate at another address",
       identity(server + "data/server.crt", server + "data/server.key"),
       "sslmode=verify-ca;sslrootcert=" + real.rootCertificate},
      {"no TLS", std::nullopt, "sslmode=prefer"},
  };
  for (const auto& c : cases) {
    const CaseTrace trace(c.what);
    const QByteArray secrets[] = {real.loginPassword.toUtf8(), real.remoteSignature.toUtf8()};
    {
      FakeDatabaseServer fake(c.identity);
      QVERIFY2(!fake.address().isEmpty(), "no loopback address was free for the fake server");
      connectCheckingLess(fake.address(), real, c.lessChecking);
      QVERIFY2(fake.capture().contains(secrets[0]), "the fake server is not convincing");
    }
    FakeDatabaseServer fake(c.identity);
    fixture->database.setServerIPAddress(fake.address());
    ModalAnswerer answerer;
    QVERIFY(!connectWithBox(fixture->database));
    QCOMPARE(fake.connections(), 1);
    for (const QByteArray& secret : secrets) QVERIFY(!fake.capture().contains(secret));
    QCOMPARE(answerer.texts(), QStringList{QString::fromLatin1(kConnectErrorText)});
    qInfo("%s: %s", c.what, qPrintable(answerer.seen[0].informativeText));
    QVERIFY(answerer.seen[0].informativeText.startsWith(unauthenticatedServerText(fake.address())));
    expectPlainReason(answerer.seen[0]);
    QVERIFY(!fixture->database.session().sessionOpen());
  }
  ModalAnswerer answerer;
  fixture->database.setServerIPAddress(fixture->db.serverAddress());
  QVERIFY(connectWithBox(fixture->database));
  QVERIFY(answerer.seen.isEmpty());
}

namespace {

// An authority of the test's own (ca.crt) and a server certificate from it for the fake
// server's addresses (server.crt, server.key), in the folder.
bool issueFakeServerCertificate(const QString& folder) {
  const QString extensions = folder + "/server.ext";
  QFile file(extensions);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(
      "subjectAltName=IP:127.0.0.250,IP:127.0.0.251,IP:127.0.0.252,IP:127.0.0.253\n"
      "extendedKeyUsage=serverAuth\n");
  file.close();
  const QStringList key{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
  const QList<QStringList> steps{
      QStringList{"req", "-x509"} + key +
          QStringList{"-days", "1", "-keyout", "ca.key", "-out", "ca.crt", "-subj", "/CN=test"},
      QStringList{"req"} + key +
          QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=fake"},
      {"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial",
       "-days", "1", "-extfile", extensions, "-out", "server.crt"}};
  for (const QStringList& step : steps) {
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.start("openssl", step);
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) return false;
  }
  return true;
}

}  // namespace

// A server whose certificate the installation would trust for its address (another server of
// the same authority, or a stolen key) that asks for the password in clear text: the log-on must
// be bound to the link, so the password is not sent, while a client without that asks sends it.
void DatabaseSessionTest::aServerTrustedForItsAddressStillGetsNoClearTextPassword() {
  QTemporaryDir folder;
  QVERIFY(issueFakeServerCertificate(folder.path()));
  ConnectionFile file = ConnectionFile::load(fixture->db.connectionFilePath());
  file.rootCertificate = folder.filePath("ca.crt");
  file.save(folder.filePath("connection.conf"));
  qputenv(kConnectionFileVariable, folder.filePath("connection.conf").toLocal8Bit());
  applyConnectionSettings(fixture->database.session(), fixture->db.serverAddress());
  const ConnectionSettings trusting = fixture->database.session().settings;
  const FakeDatabaseServer::Identity trusted =
      identity(folder.filePath("server.crt"), folder.filePath("server.key"));
  const QByteArray password = trusting.loginPassword.toUtf8();
  {
    FakeDatabaseServer fake(trusted);
    connectCheckingLess(
        fake.address(), trusting,
        "sslmode=verify-full;channel_binding=prefer;sslrootcert=" + trusting.rootCertificate);
    QVERIFY2(fake.capture().contains(password), "the fake server is not convincing");
  }
  FakeDatabaseServer fake(trusted);
  fixture->database.setServerIPAddress(fake.address());
  ModalAnswerer answerer;
  QVERIFY(!connectWithBox(fixture->database));
  QCOMPARE(fake.connections(), 1);
  QVERIFY(!fake.capture().contains(password));
  QCOMPARE(answerer.texts(), QStringList{QString::fromLatin1(kConnectErrorText)});
  qInfo("trusted for its address: %s", qPrintable(answerer.seen[0].informativeText));
  QVERIFY(answerer.seen[0].informativeText.startsWith(unauthenticatedServerText(fake.address())));
  QVERIFY(answerer.seen[0].informativeText.contains("channel binding"));
  expectPlainReason(answerer.seen[0]);
}

void DatabaseSessionTest::aConnectionWithoutARootCertificateIsRefusedNamingTheCommand() {
  ConnectionFile file = ConnectionFile::load(fixture->db.connectionFilePath());
  file.rootCertificate.clear();
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("connection.conf"));
  file.save(path);
  qputenv(kConnectionFileVariable, path.toLocal8Bit());
  ModalAnswerer answerer;
  QVERIFY(!connectWithBox(fixture->database));
  QCOMPARE(answerer.texts(), QStringList{QString::fromLatin1(kConnectErrorText)});
  QCOMPARE(answerer.seen[0].informativeText, QString::fromLatin1(kNoRootCertificateText));
  QCOMPARE(fixture->db.loginSessions(), 0);
}

void DatabaseSessionTest::anUnreachableServerGivesTheErrorBoxAtOnce() {
  ModalAnswerer answerer;
  fixture->database.setServerIPAddress(TestDatabase::unreachableAddress());
  QElapsedTimer clock;
  clock.start();
  QVERIFY(!connectWithBox(fixture->database));
  QVERIFY(clock.elapsed() < 3000 + kSlowBuildSlackMs);  // a refusal is not waited out
  QCOMPARE(answerer.texts(), QStringList{QString::fromLatin1(kConnectErrorText)});
  QVERIFY(answerer.seen[0].informativeText.contains("Connection refused"));
  expectPlainReason(answerer.seen[0]);
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// A server that takes the connection but never answers, before or inside the encrypted link's
// handshake: one attempt, given up after the 5 s limit (well before 10 s; it was 15 s), under
// the hourglass, with the normal cursor back and the reason in plain words.
void DatabaseSessionTest::aServerThatNeverAnswersIsGivenUpWithinTheLimitUnderTheHourglass() {
  for (const auto silence : {SilentServer::ssAtOnce, SilentServer::ssAfterAgreeingToTls}) {
    const CaseTrace trace(silence == SilentServer::ssAtOnce ? "silent at once"
                                                            : "silent after TLS yes");
    SilentServer silent(silence);
    QVERIFY2(!silent.address().isEmpty(), "no loopback address was free for the server");
    fixture->database.setServerIPAddress(silent.address());
    ModalAnswerer answerer;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!connectWithBox(fixture->database));
    const qint64 waited = clock.elapsed();
    qInfo("%s: %lld", silence == SilentServer::ssAtOnce ? "silent_ms" : "silent_after_tls_ms",
          waited);
    QVERIFY(waited < 10000);
    QCOMPARE(silent.connections(), 1);
    QVERIFY(silent.hourglassSeen());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(answerer.texts(), QStringList{QString::fromLatin1(kConnectErrorText)});
    QVERIFY2(answerer.seen[0].informativeText.contains("timeout expired"),
             qPrintable(answerer.seen[0].informativeText));
    expectPlainReason(answerer.seen[0]);
  }
}

// A caller busy with a longer task keeps its hourglass through the connect; the error box of a
// failed connect shows the normal cursor.
void DatabaseSessionTest::aBusyCallersHourglassOutlastsTheConnectButNotItsErrorBox() {
  ModalAnswerer answerer;
  HourglassScope busy;
  QVERIFY(connectWithBox(fixture->database));
  QVERIFY(QApplication::overrideCursor() != nullptr);

  fixture->database.setServerIPAddress(TestDatabase::unreachableAddress());
  QVERIFY(!connectWithBox(fixture->database));
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QCOMPARE(answerer.seen.size(), 1);
  QVERIFY(!answerer.seen[0].hourglass);
}

void DatabaseSessionTest::aQueueCallAfterDisconnectReopensTheSessionAndLeavesItOpen() {
  ModalAnswerer answerer;
  QVERIFY(connectWithBox(fixture->database));
  fixture->database.disconnectFromDatabase();
  QVERIFY(waitFor([&] { return fixture->db.loginSessions() == 0; }));

  QCOMPARE(fixture->database.getQueueCount(), 6);
  QVERIFY(fixture->database.session().databaseOpen());
  QCOMPARE(fixture->db.loginSessions(), 1);
}

// A session that logged on with the role's password but did not present the signature can
// neither open the database, nor run a call, nor read a table.
void DatabaseSessionTest::theServerRefusesEveryCallOfASessionWithoutTheSignature() {
  ModalAnswerer answerer;
  applyConnectionSettings(fixture->database.session(), fixture->db.serverAddress());
  fixture->database.session().settings.remoteSignature.clear();
  fixture->database.session().openSession();

  QVERIFY_THROWS_EXCEPTION(DatabaseError, fixture->database.session().openDatabase());
  for (const char* sql :
       {"SELECT * FROM \"GetQueueCount\"()", "SELECT * FROM Configuration.LoggedStatements",
        "SELECT * FROM courierbay.autoforwardqueue", "SELECT \"ClearMessageQueue\"()"}) {
    QSqlQuery query(fixture->database.session().connection());
    QVERIFY2(!query.exec(QString::fromLatin1(sql)), sql);
  }
  QCOMPARE(fixture->db.queueIDs().size(), 6);
}

void DatabaseSessionTest::statementLoggingKeepsTheNewestUpToTheMaximum() {
  ModalAnswerer answerer;
  QVERIFY(connectWithBox(fixture->database));
  fixture->database.execSQL(ServerInterface::enableSQLLogging());
  QCOMPARE(
      fixture->db.column("SELECT concat_ws(' ', enabled::text, minimumexecution, maximumlogged) "
                         "FROM configuration.statementlogging"),
      QStringList{"true 5 256"});

  QSqlQuery lower(fixture->database.session().connection());
  QVERIFY2(lower.exec("SELECT \"EnableStatementLogging\"(0, 3)"),
           qPrintable(lower.lastError().text()));
  for (int i = 0; i < 5; ++i) fixture->database.getQueueCount();
  fixture->database.deleteQueuedMessagesByMessageType(kMessageTypeSMS);

  ServerQuery log(fixture->database.session(), ServerInterface::loadSQLPerformanceLog());
  log.open();
  QList<int> rowsAffected;
  while (log.next()) {
    QCOMPARE(log.asString("User"), fixture->db.loginUser());
    QCOMPARE(log.asString("Process"), "test_database_session");
    QVERIFY(log.asDateTime("ExecutedOn").isValid());
    rowsAffected << log.asInteger("RowsAffected");
  }
  QCOMPARE(rowsAffected, QList<int>({1, 1, 2}));  // two counts, then two SMS removed

  fixture->database.execSQL(ServerInterface::disableSQLLogging());
  fixture->database.getQueueCount();
  QCOMPARE(fixture->db.value("SELECT count(*) FROM configuration.statementlog").toInt(), 3);
}

RL_DATABASE_TEST_MAIN(DatabaseSessionTest)
#include "test_database_session.moc"
