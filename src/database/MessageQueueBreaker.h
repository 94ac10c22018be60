#pragma once
// Ends a session's connection from another thread: a read that the session's thread waits in
// returns at once with an error, whatever the server does (a cancel request would wait for the
// server's answer). The socket is shut down, not closed, so the session's thread still owns it
// and closes it with the session.
#include <QtGlobal>
#include <mutex>

class DatabaseSession;

class ConnectionBreaker {
 public:
  // On the session's thread: Arm once the session is open (it breaks at once when Break came
  // first), disarm() before the session closes.
  void arm(const DatabaseSession& session);
  void disarm();

  void breakConnection();  // from any thread; a later arm() breaks at once too

 private:
  std::mutex m_lock;
  qintptr m_socket = -1;
  bool m_broken = false;
};
