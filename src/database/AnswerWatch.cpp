#include "database/AnswerWatch.h"

#include "database/SessionSocket.h"

AnswerWatch::~AnswerWatch() {
  {
    const std::lock_guard guard(m_lock);
    m_ending = true;
  }
  m_changed.notify_one();
  if (m_thread.joinable()) m_thread.join();
}

void AnswerWatch::begin(qintptr socket, std::chrono::milliseconds limit) {
  {
    const std::lock_guard guard(m_lock);
    m_socket = socket;
    m_deadline = Clock::now() + limit;
    m_expired = false;
    if (!m_thread.joinable()) m_thread = std::thread(&AnswerWatch::watch, this);
  }
  m_changed.notify_one();
}

bool AnswerWatch::end() {
  const std::lock_guard guard(m_lock);
  m_deadline.reset();
  return m_expired;
}

void AnswerWatch::watch() {
  std::unique_lock guard(m_lock);
  while (!m_ending) {
    if (!m_deadline) {
      m_changed.wait(guard);
    } else if (m_changed.wait_until(guard, *m_deadline) == std::cv_status::timeout && m_deadline &&
               Clock::now() >= *m_deadline) {
      m_expired = true;
      m_deadline.reset();
      if (m_socket >= 0) shutDownSocket(m_socket);
    }
  }
}
