#pragma once
// Notes what a count (a silent server's connections) was when a window first painted.
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <utility>

class FirstPaint : public QObject {
 public:
  FirstPaint(QWidget& window, std::function<int()> count) : m_count(std::move(count)) {
    window.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && connectionsThen < 0) connectionsThen = m_count();
    return false;
  }
  int connectionsThen = -1;

 private:
  std::function<int()> m_count;
};
