#pragma once
// One database task of a window: it connects when made (the connect error box shows when that
// fails) and closes the session when it ends, however it ends: after its work, when the server
// raises, and after a failed connect, which may leave part of the session open.
#include <functional>

class DatabaseSession;
class ProductDatabase;

class DatabaseTask {
 public:
  // The data module's session, connected to its server address.
  explicit DatabaseTask(ProductDatabase& database);
  // A window's own session; connect raises DatabaseConnectError.
  DatabaseTask(DatabaseSession& session, const std::function<void()>& connect);
  ~DatabaseTask();
  DatabaseTask(const DatabaseTask&) = delete;
  DatabaseTask& operator=(const DatabaseTask&) = delete;

  bool connected() const { return m_connected; }

 private:
  DatabaseSession& m_session;
  bool m_connected;
};
