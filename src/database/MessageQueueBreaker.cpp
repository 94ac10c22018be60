#include "database/MessageQueueBreaker.h"

#include "database/SessionSocket.h"

void ConnectionBreaker::Arm(const DatabaseSession& session) {
  const std::lock_guard guard(m_lock);
  m_socket = SessionSocket(session);
  if (m_broken && m_socket >= 0) ShutDownSocket(m_socket);
}

void ConnectionBreaker::Disarm() {
  const std::lock_guard guard(m_lock);
  m_socket = -1;
}

void ConnectionBreaker::Break() {
  const std::lock_guard guard(m_lock);
  m_broken = true;
  if (m_socket >= 0) ShutDownSocket(m_socket);
}
