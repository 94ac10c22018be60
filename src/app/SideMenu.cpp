#include "app/SideMenu.h"

void SideMenu::hideItem(QListWidgetItem* item) {
  item->setHidden(true);
  item->setFlags(Qt::NoItemFlags);  // type-ahead matches hidden items unless they are disabled
}

QModelIndex SideMenu::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  QModelIndex index = QListWidget::moveCursor(action, modifiers);
  const int back = index.row() > currentRow() ? -1 : 1;
  while (index.isValid() && index.row() != currentRow() && !(index.flags() & Qt::ItemIsEnabled))
    index = index.sibling(index.row() + back, 0);
  return index;
}
