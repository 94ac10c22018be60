#pragma once
// Suspends a widget's painting for one scope, whatever way the scope is left: many changes to a
// grid then cost one repaint.
#include <QWidget>

class UpdatesSuspended {
 public:
  explicit UpdatesSuspended(QWidget* widget) : m_widget(widget) {
    m_widget->setUpdatesEnabled(false);
  }
  ~UpdatesSuspended() { m_widget->setUpdatesEnabled(true); }
  UpdatesSuspended(const UpdatesSuspended&) = delete;
  UpdatesSuspended& operator=(const UpdatesSuspended&) = delete;

 private:
  QWidget* m_widget;
};
