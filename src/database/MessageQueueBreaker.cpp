#include "database/MessageQueueBreaker.h"

#include <QSqlDriver>
#include <QVariant>

#include "database/DatabaseSession.h"

// Without the client library at hand the socket stays unknown, and a load given up only stops
// reading.
#if RL_HAVE_LIBPQ
#include <libpq-fe.h>
#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif
#endif

namespace {

// The socket under the session's driver; -1 when the driver does not tell.
qintptr SocketOf(const TDatabaseSession& session) {
#if RL_HAVE_LIBPQ
  const QVariant handle = session.Connection().driver()->handle();
  if (handle.isValid() && qstrcmp(handle.typeName(), "PGconn*") == 0) {
    if (PGconn* connection = *static_cast<PGconn* const*>(handle.constData()))
      return PQsocket(connection);
  }
#else
  Q_UNUSED(session);
#endif
  return -1;
}

void ShutDown(qintptr socket) {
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

}  // namespace

void TConnectionBreaker::Arm(const TDatabaseSession& session) {
  const std::lock_guard guard(FLock);
  FSocket = SocketOf(session);
  if (FBroken && FSocket >= 0) ShutDown(FSocket);
}

void TConnectionBreaker::Disarm() {
  const std::lock_guard guard(FLock);
  FSocket = -1;
}

void TConnectionBreaker::Break() {
  const std::lock_guard guard(FLock);
  FBroken = true;
  if (FSocket >= 0) ShutDown(FSocket);
}
