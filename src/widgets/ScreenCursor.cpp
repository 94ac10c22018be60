#include "widgets/ScreenCursor.h"

#include <QApplication>

void setHourglassCursor() {
  if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void setNormalCursor() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}
