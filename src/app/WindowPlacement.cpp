#include "app/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace {

void CentreOn(QWidget* window, const QRect& area) {
  window->move(area.center() - window->rect().center());
}

}  // namespace

void CentreOnScreen(QWidget* window) {
  if (QScreen* screen = QGuiApplication::primaryScreen())
    CentreOn(window, screen->availableGeometry());
}

void CentreOnMainWindow(QWidget* window) {
  for (QWidget* candidate : QApplication::topLevelWidgets()) {
    if (candidate != window && candidate->inherits("TfrmMain") && candidate->isVisible()) {
      CentreOn(window, candidate->frameGeometry());
      return;
    }
  }
  CentreOnScreen(window);
}
