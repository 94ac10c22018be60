#include "widgets/ClampedSpinEdit.h"

#include <QLineEdit>

TClampedSpinEdit::TClampedSpinEdit(int minimum, int maximum, QWidget* parent) : QSpinBox(parent) {
  setRange(minimum, maximum);  // QSpinBox clamps every value put into it
  // Only the edit refuses keys: the spin box itself still steps on arrows, pages and the wheel.
  lineEdit()->setReadOnly(true);
}
