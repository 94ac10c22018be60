#include "database/DatabaseSession.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>

#include "database/AnswerWatch.h"
#include "database/DatabaseError.h"
#include "database/ServerInterface.h"
#include "database/SessionSocket.h"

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

// The client library's words for a server that did not prove to be the installation's: a
// certificate of another authority or for another address, no TLS, no log-on bound to the link.
const char* const kUnauthenticatedServerReasons[] = {"certificate verify failed",
                                                     "does not match host name",
                                                     "does not support SSL", "channel binding"};

bool serverNotAuthenticated(const QString& reason) {
  return std::any_of(std::begin(kUnauthenticatedServerReasons),
                     std::end(kUnauthenticatedServerReasons),
                     [&](const char* words) { return reason.contains(QLatin1String(words)); });
}

QString programName() {
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// The certificate files given, for a link with TLS.
QStringList tlsFileOptions(const ConnectionSettings& s) {
  QStringList options;
  const std::pair<const char*, const QString*> files[] = {{"sslrootcert", &s.rootCertificate},
                                                          {"sslcert", &s.clientCertificate},
                                                          {"sslkey", &s.clientKey}};
  for (const auto& [name, path] : files)
    if (!path->isEmpty()) options << QStringLiteral("%1=%2").arg(name, conninfoValue(name, *path));
  return options;
}

// The server is authenticated at every connect, on this computer too (any user may listen on the
// port while the service is stopped): its certificate must come from the installation's server
// authority and name the address connected to, and the log-on must be SCRAM bound to this link,
// so that a clear-text or MD5 password request is refused. The encryption password only unlocks
// the client key.
QStringList tlsOptions(const ConnectionSettings& s) {
  if (s.rootCertificate.isEmpty()) throw DatabaseError(QString::fromLatin1(kNoRootCertificateText));
  QStringList options{QStringLiteral("sslmode=verify-full"),
                      QStringLiteral("channel_binding=require")};
  options += tlsFileOptions(s);
  if (!s.remoteEncryptionPassword.isEmpty()) {
    options << QStringLiteral("sslpassword=") +
                   conninfoValue(QStringLiteral("encryption password"), s.remoteEncryptionPassword);
  }
  return options;
}

}  // namespace

QString unauthenticatedServerText(const QString& address) {
  return QStringLiteral(
             "The server at %1 did not prove to be this installation's database server, so the "
             "login password was not sent to it.")
      .arg(address);
}

QString databaseConnectOptions(const ConnectionSettings& s) {
  QStringList options = tlsOptions(s);
  options << QStringLiteral("connect_timeout=%1").arg(kConnectTimeoutSeconds);
  // The server offers no GSSAPI encryption; asking for it (the client library does whenever a
  // Kerberos ticket is at hand) could cost a second attempt.
  options << QStringLiteral("gssencmode=disable");
  options << QStringLiteral("application_name=") +
                 conninfoValue(QStringLiteral("program name"), programName());
  if (s.sessionCharacterSet == QLatin1String("Unicode"))
    options << QStringLiteral("client_encoding=UTF8");
  QStringList serverOptions;
  if (!s.remoteSignature.isEmpty())
    serverOptions << QStringLiteral("-c ringlark.signature=") +
                         serverOptionValue(s.remoteSignature);
  if (s.answerLimitSeconds > 0) {
    for (const char* limit : {"statement_timeout", "lock_timeout"})
      serverOptions
          << QStringLiteral("-c %1=%2s").arg(QLatin1String(limit)).arg(s.answerLimitSeconds);
  }
  if (!serverOptions.isEmpty()) {
    options << QStringLiteral("options=") +
                   conninfoValue(QStringLiteral("signature"), serverOptions.join(u' '));
  }
  return options.join(u';');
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
  const int limit = settings.answerLimitSeconds;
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
  if (settings.remoteAddress.isEmpty())
    throw DatabaseError(QStringLiteral("No database server address is set."));
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
    throw DatabaseError(QStringLiteral(
        "This build of the Control Center has no PostgreSQL driver (Qt's QPSQL), so it cannot "
        "connect to the database server."));
  QSqlDatabase db = connection();
  db.setHostName(settings.remoteAddress);
  db.setPort(settings.remotePort);
  db.setDatabaseName(QString::fromLatin1(kDatabaseName));
  db.setUserName(settings.loginUser);
  db.setPassword(settings.loginPassword);
  db.setConnectOptions(databaseConnectOptions(settings));
  if (db.open()) return;
  const DatabaseError error(db.lastError());
  QString reason = QString::fromUtf8(error.what());
  if (!serverNotAuthenticated(reason)) throw error;
  reason[0] = reason[0].toUpper();  // a sentence of its own after ours
  throw DatabaseError(unauthenticatedServerText(settings.remoteAddress) + u' ' + reason);
}

void DatabaseSession::openDatabase() {
  QSqlQuery query(connection());
  if (!answered(query, [&] { return query.exec(ServerInterface::openDatabase().sql); }))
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
