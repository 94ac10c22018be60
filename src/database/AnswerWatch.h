#pragma once
// Gives up on a server that does not answer one call in time. A server that is stopped, hung or
// behind a dead link never ends the wait itself, and no limit of its own can: the watch's thread
// shuts the session's socket down once a call has waited past its limit, and the waiting read
// returns at once with an error.
#include <QtGlobal>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

class AnswerWatch {
 public:
  AnswerWatch() = default;
  ~AnswerWatch();
  AnswerWatch(const AnswerWatch&) = delete;
  AnswerWatch& operator=(const AnswerWatch&) = delete;

  // Around one call, on the session's thread.
  void begin(qintptr socket, std::chrono::milliseconds limit);
  // True when the call was given up.
  bool end();

 private:
  using Clock = std::chrono::steady_clock;
  void watch();

  std::mutex m_lock;
  std::condition_variable m_changed;
  std::thread m_thread;  // started with the first call
  qintptr m_socket = -1;
  std::optional<Clock::time_point> m_deadline;
  bool m_expired = false;
  bool m_ending = false;
};
