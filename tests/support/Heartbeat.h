#pragma once
// A timer beating on the user-interface thread: the longest gap between its beats is the longest
// time the thread was held.
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

class Heartbeat {
 public:
  explicit Heartbeat(int intervalMs = 50) {
    m_since.start();
    QObject::connect(&m_timer, &QTimer::timeout,
                     [this] { m_longestGap = std::max(m_longestGap, m_since.restart()); });
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.start(intervalMs);
  }
  qint64 longestGap() const { return std::max(m_longestGap, m_since.elapsed()); }

 private:
  QTimer m_timer;
  QElapsedTimer m_since;
  qint64 m_longestGap = 0;
};
