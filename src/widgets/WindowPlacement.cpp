#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "widgets/ScreenFit.h"

namespace {

enum class Anchor { Screen, MainWindow };

const QWidget* shownMainWindow(const QWidget* window) {
  for (const QWidget* candidate : QApplication::topLevelWidgets())
    if (candidate != window && candidate->inherits("MainWindow") && candidate->isVisible())
      return candidate;
  return nullptr;
}

QScreen* screenAt(QPoint point) {
  QScreen* screen = QGuiApplication::screenAt(point);
  return screen ? screen : QGuiApplication::primaryScreen();
}

// The frame moved inside area; a frame larger than the area keeps its top-left corner inside.
QRect keptInside(QRect frame, const QRect& area) {
  frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
  frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
  return frame;
}

void Place(QWidget* window, Anchor anchor) {
  const QWidget* mainWindow = anchor == Anchor::MainWindow ? shownMainWindow(window) : nullptr;
  QScreen* screen = mainWindow ? screenAt(mainWindow->frameGeometry().center())
                               : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  fitOnScreen(window, area);
  QRect frame = window->frameGeometry();
  frame.moveCenter(mainWindow ? mainWindow->frameGeometry().center() : area.center());
  window->move(keptInside(frame, area).topLeft());  // a window's position is its frame's
}

// Places its window once, at the first show.
class PlaceOnFirstShow : public QObject {
 public:
  PlaceOnFirstShow(QWidget* window, Anchor anchor) : QObject(window), anchor_(anchor) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      watched->removeEventFilter(this);
      Place(static_cast<QWidget*>(watched), anchor_);
      deleteLater();
    }
    return false;
  }

 private:
  Anchor anchor_;
};

void placeWindow(QWidget* window, Anchor anchor) {
  if (window->isVisible())
    Place(window, anchor);
  else
    new PlaceOnFirstShow(window, anchor);
}

}  // namespace

void centreOnScreen(QWidget* window) {
  placeWindow(window, Anchor::Screen);
}

void centreOnMainWindow(QWidget* window) {
  placeWindow(window, Anchor::MainWindow);
}
