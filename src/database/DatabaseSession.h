#pragma once
// One session to the product database server: what the client engine, the remote session and
// the database components held, over one Qt SQL connection with the PostgreSQL driver.
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

class QSqlQuery;
class AnswerWatch;

// The server's database and port (fixed by the product).
inline constexpr char kDatabaseName[] = "Ringlark 5";
inline constexpr int kDatabasePort = 12600;

// Everything a connect applies, in its order. Those PostgreSQL has no use for are kept as given:
// the engine and session types (always a client engine with a remote session), the engine's
// copies of the signature and the encryption password (the session's are the ones used), the
// character sets (the driver always speaks UTF-8) and the temporary-tables folder (the server
// keeps temporary tables itself).
struct ConnectionSettings {
  QString engineType;
  QString engineSignature;
  QString remoteAddress;
  int remotePort = 0;
  QString remoteEncryptionPassword;
  QString remoteSignature;
  QString sessionType;
  QString loginUser;
  QString loginPassword;
  QString engineEncryptionPassword;
  QString engineCharacterSet;
  QString engineTempTablesPath;
  QString sessionCharacterSet;
  // The longest wait for the server's answer to one call, at the server (a statement, a lock)
  // and here (a server that is stopped or gone); 0 for none. As long as the connect's limit, so
  // that no call holds the window longer than a connect does.
  int answerLimitSeconds = 5;
  // Files of the encrypted link: the server authority's root (required), the client's
  // certificate and key (the key unlocked with the encryption password when one is set).
  QString rootCertificate;
  QString clientCertificate;
  QString clientKey;
};

// Why a connect without the server authority's root certificate is refused, and how to set it.
inline constexpr char kNoRootCertificateText[] =
    "The database connection names no root certificate (RootCertificate in the connection file), "
    "so the database server cannot be authenticated. An administrator sets it with the command "
    "\"ControlCenter setup connection --root-certificate FILE\", which takes the connection's "
    "four secrets again on standard input.";

// The sentence before the client library's reason when the server could not be authenticated.
QString unauthenticatedServerText(const QString& address);

// The client library's options of a connect with these settings: always TLS to a server whose
// certificate comes from the root certificate's authority and names the address connected to,
// with a log-on bound to that link. Raises DatabaseError without a root certificate.
QString databaseConnectOptions(const ConnectionSettings& s);

class DatabaseSession {
 public:
  DatabaseSession();  // closed, with a generated session name of its own
  ~DatabaseSession();
  DatabaseSession(const DatabaseSession&) = delete;
  DatabaseSession& operator=(const DatabaseSession&) = delete;

  ConnectionSettings settings;

  // Log on with the settings as they stand. The signature travels as the startup option
  // ringlark.signature; the encryption password unlocks the client key of the TLS link. Shows
  // the hourglass while it waits, and gives up after 5 seconds without an answer. Raises
  // DatabaseError.
  void openSession();
  // Opens the database "Ringlark 5"; the server refuses it without the right signature.
  void openDatabase();
  // Opens what is closed, with the last settings: how calls on a closed session reopen it.
  void ensureOpen();
  // Closes the session and with it the database.
  void close();

  // Runs one exchange of the query with the server under the answer limit, and gives its result.
  // Raises DatabaseError "The database server did not answer within N seconds." when the limit
  // ended it, here or at the server; the session is then closed, and the next call reopens it.
  bool answered(const QSqlQuery& query, const std::function<bool()>& exchange);

  bool sessionOpen() const;
  bool databaseOpen() const;
  QString sessionName() const { return m_sessionName; }
  QSqlDatabase connection() const;

 private:
  QString m_sessionName;
  bool m_databaseOpen = false;
  std::unique_ptr<AnswerWatch> m_watch;
};
