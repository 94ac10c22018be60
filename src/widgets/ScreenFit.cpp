#include "widgets/ScreenFit.h"

#include <QLayout>
#include <QRect>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace {

// The frame is not known before the window manager has framed the window once.
constexpr int kLeastFrameWidth = 16, kLeastFrameHeight = 40;

QSize frameExtra(const QWidget* window) {
  const QRect frame = window->frameGeometry(), inside = window->geometry();
  return {std::max(frame.width() - inside.width(), kLeastFrameWidth),
          std::max(frame.height() - inside.height(), kLeastFrameHeight)};
}

// The window's children and layout, moved onto a page of the same size.
QWidget* takeContent(QWidget* window) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("qt_screenfit_page"));
  page->setFixedSize(window->size());
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) continue;
    const bool hidden = child->isHidden();
    const QRect at = child->geometry();
    child->setParent(page);
    child->setGeometry(at);
    child->setVisible(!hidden);
  }
  if (QLayout* layout = window->layout()) page->setLayout(layout);  // takes it over
  return page;
}

// A window whose layout can give way (a grid, a list) shrinks to the room, every control still
// in view; the layout's least size keeps each control whole.
bool shrinkInto(QWidget* window, QSize room) {
  const QSize least = window->minimumSizeHint();  // not valid without a layout
  if (!least.isValid() || least.width() > room.width() || least.height() > room.height())
    return false;
  const QSize own = window->size();
  window->setMinimumSize(least);
  window->setMaximumSize(own);
  window->resize(own.boundedTo(room));
  return true;
}

}  // namespace

void fitOnScreen(QWidget* window, const QRect& area) {
  const QSize extra = frameExtra(window);
  const QSize room(area.width() - extra.width(), area.height() - extra.height());
  const QSize own = window->size();
  if (own.width() <= room.width() && own.height() <= room.height()) return;
  if (shrinkInto(window, room)) return;
  QWidget* focus = window->focusWidget();
  QWidget* page = takeContent(window);
  auto* scroll = new QScrollArea(window);
  scroll->setObjectName(QStringLiteral("qt_screenfit_scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(page);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  // Room for the scroll bar across the way that scrolls, so that the other need not scroll too.
  const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  const QSize wanted(own.width() + (own.height() > room.height() ? bar : 0),
                     own.height() + (own.width() > room.width() ? bar : 0));
  window->setMinimumSize(0, 0);
  window->setMaximumSize(wanted);
  window->resize(wanted.boundedTo(room));
  scroll->show();
  if (focus) focus->setFocus();
}
