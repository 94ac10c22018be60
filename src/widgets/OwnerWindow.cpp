#include "widgets/OwnerWindow.h"

#include <QApplication>
#include <QWidget>

QWidget* ownerWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return shownMainWindow();
}

QWidget* shownMainWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->inherits("MainWindow")) return window;
  return nullptr;
}
