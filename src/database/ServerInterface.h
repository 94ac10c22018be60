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
  QString name;            // the component: spGetQueueCount, qryEnableSQLLogging, ...
  QString sql;             // the text sent to the server
  QStringList parameters;  // inputs, bound by name
  QStringList columns;     // result columns, read by name
};

namespace ServerInterface {

// Statement logging thresholds sent with the enable statement: a statement is logged when it
// ran at least kMinimumExecution milliseconds; the server keeps the newest kMaximumLogged.
inline constexpr int kMinimumExecution = 5;
inline constexpr int kMaximumLogged = 256;

// Opening the database: refused without the installation's signature.
const ServerCall& openDatabase();
// Lifts the server's limit on a statement's whole run for the rest of the session: a result read
// at the reader's pace. The limit on waiting for a lock stays.
const ServerCall& noStatementLimit();

const ServerCall& loadCourierbaySettings();
const ServerCall& saveCourierbaySettings();  // 24 inputs; PSenderName, PSenderAddress unset
const ServerCall& getQueueCount();           // output PQueueCount
const ServerCall& clearMessageQueue();
const ServerCall& getAutoForwardQueue();
const ServerCall& deleteQueuedMessagesByMessageType();
const ServerCall& deleteSelectedQueueMessages();
const ServerCall& getServerSessions();

// "SELECT *" / "FROM Configuration.LoggedStatements"
const ServerCall& loadSQLPerformanceLog();
// The product server's "ENABLE STATEMENT LOGGING / MINIMUM EXECUTION 5 / MAXIMUM LOGGED 256" and
// "DISABLE STATEMENT LOGGING", as calls of the stand-in server's functions.
const ServerCall& enableSQLLogging();
const ServerCall& disableSQLLogging();

}  // namespace ServerInterface
