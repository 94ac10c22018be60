#include "database/LoggedStatements.h"

#include "database/ServerQuery.h"

LoggedStatementsReader::LoggedStatementsReader(const ConnectionSettings& settings,
                                               ConnectionBreaker& breaker)
    : m_result(settings, breaker, ServerInterface::loadSQLPerformanceLog(), false) {}

bool LoggedStatementsReader::read(LoggedStatement& statement) {
  ServerQuery& query = m_result.query();
  if (!query.next()) return false;
  statement = {query.asDateTime(QStringLiteral("ExecutedOn")),
               query.asString(QStringLiteral("User")), query.asString(QStringLiteral("Process")),
               query.asFloat(QStringLiteral("ExecutionTime")),
               query.asInteger(QStringLiteral("RowsAffected"))};
  return true;
}
