#pragma once
// The server interface: every call the control center makes on the product database server, in
// one place, with its parameters and result columns. A call's text names its parameters only as
// :Name placeholders; values are always bound, never written into the text.
//
// Every stored procedure of the product server is a function of the stand-in server (db/), run
// with SELECT: the PostgreSQL driver prepares statements, and a prepared statement cannot CALL.
// An output parameter comes back as a result column of its own name.
#include <QString>
#include <QStringList>

struct ServerCall {
  QString Name;            // the component: spGetQueueCount, qryEnableSQLLogging, ...
  QString Sql;             // the text sent to the server
  QStringList Parameters;  // inputs, bound by name
  QStringList Columns;     // result columns, read by name
};

namespace ServerInterface {

// Statement logging thresholds sent with the enable statement: a statement is logged when it
// ran at least kMinimumExecution milliseconds; the server keeps the newest kMaximumLogged.
inline constexpr int kMinimumExecution = 5;
inline constexpr int kMaximumLogged = 256;

// Opening the database: refused without the installation's signature.
const ServerCall& dbDatabaseOpen();
// Lifts the server's limit on a statement's whole run for the rest of the session: a result read
// at the reader's pace. The limit on waiting for a lock stays.
const ServerCall& dbNoStatementLimit();

const ServerCall& spLoadCourierbaySettings();
const ServerCall& spSaveCourierbaySettings();  // 24 inputs; PSenderName, PSenderAddress unset
const ServerCall& spGetQueueCount();           // output PQueueCount
const ServerCall& spClearMessageQueue();
const ServerCall& spGetAutoForwardQueue();
const ServerCall& spDeleteQueuedMessagesByMessageType();
const ServerCall& spDeleteSelectedQueueMessages();
const ServerCall& spGetServerSessions();

// "SELECT *" / "FROM Configuration.LoggedStatements"
const ServerCall& qryLoadSQLPerformanceLog();
// The product server's "ENABLE STATEMENT LOGGING / MINIMUM EXECUTION 5 / MAXIMUM LOGGED 256" and
// "DISABLE STATEMENT LOGGING", as calls of the stand-in server's functions.
const ServerCall& qryEnableSQLLogging();
const ServerCall& qryDisableSQLLogging();

}  // namespace ServerInterface
