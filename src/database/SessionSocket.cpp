#include "database/SessionSocket.h"

#include <QSqlDriver>
#include <QVariant>

#include "database/DatabaseSession.h"

#if RL_HAVE_LIBPQ
#include <libpq-fe.h>
#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif
#endif

qintptr sessionSocket(const DatabaseSession& session) {
#if RL_HAVE_LIBPQ
  const QVariant handle = session.connection().driver()->handle();
  // Qt names the type by the structure the client library's typedef stands for.
  const bool isConnection = handle.isValid() && (qstrcmp(handle.typeName(), "pg_conn*") == 0 ||
                                                 qstrcmp(handle.typeName(), "PGconn*") == 0);
  if (isConnection) {
    if (PGconn* connection = *static_cast<PGconn* const*>(handle.constData()))
      return PQsocket(connection);
  }
#else
  Q_UNUSED(session);
#endif
  return -1;
}

void shutDownSocket(qintptr socket) {
#if RL_HAVE_LIBPQ
#ifdef _WIN32
  ::shutdown(SOCKET(socket), SD_BOTH);
#else
  ::shutdown(int(socket), SHUT_RDWR);
#endif
#else
  Q_UNUSED(socket);
#endif
}
