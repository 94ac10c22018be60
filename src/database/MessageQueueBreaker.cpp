#include "database/MessageQueueBreaker.h"

#include "database/SessionSocket.h"

void ConnectionBreaker::arm(const DatabaseSession& session) {
  const std::lock_guard guard(m_lock);
  m_socket = sessionSocket(session);
  if (m_broken && m_socket >= 0) shutDownSocket(m_socket);
}

void ConnectionBreaker::disarm() {
  const std::lock_guard guard(m_lock);
  m_socket = -1;
}

void ConnectionBreaker::breakConnection() {
  const std::lock_guard guard(m_lock);
  m_broken = true;
  if (m_socket >= 0) shutDownSocket(m_socket);
}
