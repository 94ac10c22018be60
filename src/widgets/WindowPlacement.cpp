#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "widgets/OwnerWindow.h"
#include "widgets/ScreenFit.h"

namespace {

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

void place(QWidget* window, Placement placement) {
  const QWidget* shown = shownMainWindow();
  const QWidget* mainWindow =
      placement == Placement::OnMainWindow && shown != window ? shown : nullptr;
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
  PlaceOnFirstShow(QWidget* window, Placement placement) : QObject(window), m_placement(placement) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      watched->removeEventFilter(this);
      place(static_cast<QWidget*>(watched), m_placement);
      deleteLater();
    }
    return false;
  }

 private:
  Placement m_placement;
};

}  // namespace

void placeWindow(QWidget* window, Placement placement) {
  if (placement == Placement::ByItself) return;
  if (window->isVisible())
    place(window, placement);
  else
    new PlaceOnFirstShow(window, placement);
}
