#include "database/DatabaseSession.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <atomic>
#include <chrono>

#include "database/AnswerWatch.h"
#include "database/DatabaseError.h"
#include "database/ServerInterface.h"
#include "database/SessionSocket.h"
#include "system/SystemRoutines.h"

namespace {

// The longest wait for a server that accepts the connection but does not answer. The client
// library's limit covers the whole handshake of one address (TCP, TLS, log-on); the address is a
// literal IP address, so a connect makes one attempt. Refusals come at once.
constexpr int kConnectTimeoutSeconds = 5;

QString newSessionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("Session_%1").arg(++counter);
}

// A value of libpq's connection string: quoted, backslash and quote escaped. The Qt driver turns
// every ";" of the options into a space, so a value holding one cannot be passed on.
QString conninfoValue(const QString& setting, QString value) {
  if (value.contains(u';')) {
    throw DatabaseError(QStringLiteral("The connection setting %1 holds a semicolon, which the "
                                       "database client cannot pass on.")
                            .arg(setting));
  }
  value.replace(u'\\', QStringLiteral("\\\\"));
  value.replace(u'\'', QStringLiteral("\\'"));
  return u'\'' + value + u'\'';
}

// A value inside the server's command-line options: spaces and backslashes escaped.
QString serverOptionValue(QString value) {
  value.replace(u'\\', QStringLiteral("\\\\"));
  value.replace(u' ', QStringLiteral("\\ "));
  return value;
}

QString programName() {
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// The certificate files given, for a link with TLS.
QStringList tlsFileOptions(const ConnectionSettings& s) {
  QStringList options;
  const std::pair<const char*, const QString*> files[] = {{"sslrootcert", &s.RootCertificate},
                                                          {"sslcert", &s.ClientCertificate},
                                                          {"sslkey", &s.ClientKey}};
  for (const auto& [name, path] : files)
    if (!path->isEmpty()) options << QStringLiteral("%1=%2").arg(name, conninfoValue(name, *path));
  return options;
}

QStringList tlsOptions(const ConnectionSettings& s, bool serverOnThisComputer) {
  if (s.RemoteEncryptionPassword.isEmpty()) {
    if (serverOnThisComputer) return {QStringLiteral("sslmode=disable")};
    const QString mode = s.RootCertificate.isEmpty() ? QStringLiteral("sslmode=require")
                                                     : QStringLiteral("sslmode=verify-ca");
    return QStringList{mode} + tlsFileOptions(s);
  }
  return QStringList{QStringLiteral("sslmode=verify-ca")} + tlsFileOptions(s) +
         QStringList{
             QStringLiteral("sslpassword=") +
             conninfoValue(QStringLiteral("encryption password"), s.RemoteEncryptionPassword)};
}

}  // namespace

QString databaseConnectOptions(const ConnectionSettings& s, bool serverOnThisComputer) {
  QStringList options = tlsOptions(s, serverOnThisComputer);
  options << QStringLiteral("connect_timeout=%1").arg(kConnectTimeoutSeconds);
  // The server offers no GSSAPI encryption; asking for it (the client library does whenever a
  // Kerberos ticket is at hand) could cost a second attempt.
  options << QStringLiteral("gssencmode=disable");
  options << QStringLiteral("application_name=") +
                 conninfoValue(QStringLiteral("program name"), programName());
  if (s.SessionCharacterSet == QLatin1String("Unicode"))
    options << QStringLiteral("client_encoding=UTF8");
  QStringList serverOptions;
  if (!s.RemoteSignature.isEmpty())
    serverOptions << QStringLiteral("-c ringlark.signature=") +
                         serverOptionValue(s.RemoteSignature);
  if (s.AnswerLimitSeconds > 0) {
    for (const char* limit : {"statement_timeout", "lock_timeout"})
      serverOptions
          << QStringLiteral("-c %1=%2s").arg(QLatin1String(limit)).arg(s.AnswerLimitSeconds);
  }
  if (!serverOptions.isEmpty()) {
    options << QStringLiteral("options=") +
                   conninfoValue(QStringLiteral("signature"), serverOptions.join(u' '));
  }
  return options.join(u';');
}

bool isThisComputersAddress(const QString& address) {
  return QHostAddress(address).isLoopback() || getHostIPv4Addresses().contains(address);
}

DatabaseSession::DatabaseSession()
    : m_sessionName(newSessionName()), m_watch(std::make_unique<AnswerWatch>()) {
  QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_sessionName);
}

DatabaseSession::~DatabaseSession() {
  close();
  QSqlDatabase::removeDatabase(m_sessionName);
}

QSqlDatabase DatabaseSession::connection() const {
  return QSqlDatabase::database(m_sessionName, false);
}

bool DatabaseSession::answered(const QSqlQuery& query, const std::function<bool()>& exchange) {
  const int limit = Settings.AnswerLimitSeconds;
  if (limit <= 0) return exchange();
  m_watch->begin(sessionSocket(*this), std::chrono::seconds(limit));
  const bool done = exchange();
  const bool givenUp = m_watch->end();
  if (givenUp || (!done && isServerTimeLimit(query.lastError()))) {
    if (givenUp) close();
    throw DatabaseError(noAnswerMessage(limit));
  }
  return done;
}

bool DatabaseSession::sessionOpen() const {
  return connection().isOpen();
}

bool DatabaseSession::databaseOpen() const {
  return m_databaseOpen && sessionOpen();
}

void DatabaseSession::openSession() {
  close();
  if (Settings.RemoteAddress.isEmpty())
    throw DatabaseError(QStringLiteral("No database server address is set."));
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
    throw DatabaseError(QStringLiteral(
        "This build of the Control Center has no PostgreSQL driver (Qt's QPSQL), so it cannot "
        "connect to the database server."));
  QSqlDatabase db = connection();
  db.setHostName(Settings.RemoteAddress);
  db.setPort(Settings.RemotePort);
  db.setDatabaseName(QString::fromLatin1(kDatabaseName));
  db.setUserName(Settings.LoginUser);
  db.setPassword(Settings.LoginPassword);
  // Only a link without an encryption password asks where the server is (a resolver lookup).
  const bool onThisComputer =
      Settings.RemoteEncryptionPassword.isEmpty() && isThisComputersAddress(Settings.RemoteAddress);
  db.setConnectOptions(databaseConnectOptions(Settings, onThisComputer));
  if (!db.open()) throw DatabaseError(db.lastError());
}

void DatabaseSession::openDatabase() {
  QSqlQuery query(connection());
  if (!answered(query, [&] { return query.exec(ServerInterface::dbDatabaseOpen().Sql); }))
    throw DatabaseError(query.lastError());
  m_databaseOpen = true;
}

void DatabaseSession::ensureOpen() {
  if (!sessionOpen()) openSession();
  if (!databaseOpen()) openDatabase();
}

void DatabaseSession::close() {
  m_databaseOpen = false;
  QSqlDatabase db = connection();
  if (db.isOpen()) db.close();
}
