#pragma once
// The main window's side menu: a list whose hidden items no key reaches.
#include <QListWidget>

class SideMenu : public QListWidget {
 public:
  using QListWidget::QListWidget;
  // Adds an item that is polled but not offered: hidden, and neither selectable nor enabled.
  void hideItem(QListWidgetItem* item);

 protected:
  // End, Page Down and the like may land on a hidden item: the nearest offered one on the way
  // back to the current item is taken instead.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};
