#pragma once
// Runs one call of the server interface on a session of its own and reads its rows one at a time
// as the server sends them, so that a long result can be shown while it arrives. A database
// connection belongs to the thread that made it: the thread that makes the reader reads it and
// destroys it, which closes the session.
#include <memory>

class ConnectionBreaker;
class DatabaseSession;
class ServerQuery;
struct ConnectionSettings;
struct ServerCall;

class ResultReader {
 public:
  // Connects with the settings (a copy of those a prepareConnect applied), opening the database
  // too unless the call is to open it itself, and runs the call. Raises DatabaseConnectError when
  // the connect fails, DatabaseError on a server error. The breaker may end the connection from
  // another thread at any time.
  ResultReader(const ConnectionSettings& settings, ConnectionBreaker& breaker,
               const ServerCall& call, bool openDatabase);
  ~ResultReader();
  ResultReader(const ResultReader&) = delete;
  ResultReader& operator=(const ResultReader&) = delete;

  ServerQuery& query() { return *m_query; }  // run; its rows read with next()

 private:
  ConnectionBreaker& m_breaker;
  std::unique_ptr<DatabaseSession> m_session;
  std::unique_ptr<ServerQuery> m_query;
};
