#include "database/DatabaseError.h"

namespace {
// The server's text where there is one ("password authentication failed ..."), else the driver's.
QString MessageOf(const QSqlError& error) {
  const QString server = error.databaseText().trimmed();
  return server.isEmpty() ? error.text().trimmed() : server;
}
}  // namespace

EDatabaseError::EDatabaseError(const QSqlError& error) : EDatabaseError(MessageOf(error)) {}
