#pragma once
// A timer beating on the user-interface thread: the longest gap between its beats is the longest
// time the thread was held.
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

class Heartbeat {
 public:
  Heartbeat() {
    m_since.start();
    QObject::connect(&m_timer, &QTimer::timeout,
                     [this] { m_longestGap = std::max(m_longestGap, m_since.restart()); });
    m_timer.start(50);
  }
  qint64 longestGap() const { return std::max(m_longestGap, m_since.elapsed()); }

 private:
  QTimer m_timer;
  QElapsedTimer m_since;
  qint64 m_longestGap = 0;
};
