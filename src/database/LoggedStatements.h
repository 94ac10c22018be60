#pragma once
// The server's SQL performance log: one statement it logged, and the reader of the whole log.
#include <QDateTime>
#include <QString>

#include "database/ResultReader.h"

class ServerQuery;

struct LoggedStatement {
  QDateTime executedOn;
  QString user;
  QString process;
  double executionTime = 0;
  qint32 rowsAffected = 0;
};

// Reads ServerInterface::loadSQLPerformanceLog() on a session of its own (ResultReader), one row
// at a time as the server sends it, on the thread that makes it. The database is opened by the
// query itself.
class LoggedStatementsReader {
 public:
  // Raises DatabaseConnectError when the connect fails, DatabaseError on a server error.
  LoggedStatementsReader(const ConnectionSettings& settings, ConnectionBreaker& breaker);

  bool read(LoggedStatement& statement);  // false after the last row; raises DatabaseError

 private:
  ResultReader m_result;
};
