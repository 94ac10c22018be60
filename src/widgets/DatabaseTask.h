#pragma once
// One database task of a window: it connects when made (the connect error box shows when that
// fails) and closes the session when it ends, however it ends: after its work, when the server
// raises, and after a failed connect, which may leave part of the session open.
#include <functional>

class TDatabaseSession;

class TDatabaseTask {
 public:
  // The data module's session, connected to its server address.
  TDatabaseTask();
  // A window's own session; connect raises EDatabaseConnectError.
  TDatabaseTask(TDatabaseSession& session, const std::function<void()>& connect);
  ~TDatabaseTask();
  TDatabaseTask(const TDatabaseTask&) = delete;
  TDatabaseTask& operator=(const TDatabaseTask&) = delete;

  bool Connected() const { return FConnected; }

 private:
  TDatabaseSession& FSession;
  bool FConnected;
};
