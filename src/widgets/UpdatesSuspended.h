#pragma once
// Suspends a widget's painting for one scope, whatever way the scope is left: many changes to a
// grid then cost one repaint.
#include <QWidget>

class TUpdatesSuspended {
 public:
  explicit TUpdatesSuspended(QWidget* widget) : FWidget(widget) {
    FWidget->setUpdatesEnabled(false);
  }
  ~TUpdatesSuspended() { FWidget->setUpdatesEnabled(true); }
  TUpdatesSuspended(const TUpdatesSuspended&) = delete;
  TUpdatesSuspended& operator=(const TUpdatesSuspended&) = delete;

 private:
  QWidget* FWidget;
};
