#pragma once
// A timer beating on the user-interface thread: the longest gap between its beats is the longest
// time the thread was held.
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

class Heartbeat {
 public:
  Heartbeat() {
    FSince.start();
    QObject::connect(&FTimer, &QTimer::timeout,
                     [this] { FLongestGap = std::max(FLongestGap, FSince.restart()); });
    FTimer.start(50);
  }
  qint64 LongestGap() const { return std::max(FLongestGap, FSince.elapsed()); }

 private:
  QTimer FTimer;
  QElapsedTimer FSince;
  qint64 FLongestGap = 0;
};
