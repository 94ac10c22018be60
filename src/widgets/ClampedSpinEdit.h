#pragma once
// A spin edit that takes no typing: its buttons, the Up and Down keys and the mouse wheel change
// the value by one, Page Up and Page Down by ten, and every value is clamped into its range.
#include <QSpinBox>

class TClampedSpinEdit : public QSpinBox {
  Q_OBJECT

 public:
  TClampedSpinEdit(int minimum, int maximum, QWidget* parent = nullptr);
};
