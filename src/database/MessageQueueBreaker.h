#pragma once
// Ends a session's connection from another thread: a read that the session's thread waits in
// returns at once with an error, whatever the server does (a cancel request would wait for the
// server's answer). The socket is shut down, not closed, so the session's thread still owns it
// and closes it with the session.
#include <QtGlobal>
#include <mutex>

class TDatabaseSession;

class TConnectionBreaker {
 public:
  // On the session's thread: Arm once the session is open (it breaks at once when Break came
  // first), Disarm before the session closes.
  void Arm(const TDatabaseSession& session);
  void Disarm();

  void Break();  // from any thread; later Arms break at once too

 private:
  std::mutex FLock;
  qintptr FSocket = -1;
  bool FBroken = false;
};
