#include "app/SideMenu.h"

#include <QApplication>
#include <algorithm>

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

void SideMenu::showIconsOnly() {
  m_iconsOnly = true;
  setWordWrap(false);
  for (int row = 0; row < count(); ++row) {
    QListWidgetItem* entry = item(row);
    const QString caption = entry->text();
    entry->setToolTip(caption);
    entry->setData(Qt::AccessibleTextRole, caption);
    entry->setText(QString());
  }
}

// Without captions shown, the letters typed are matched against the tips, as the list matches
// its captions: in a row within the system's interval, from the current item on.
void SideMenu::keyboardSearch(const QString& search) {
  if (!m_iconsOnly) {
    QListWidget::keyboardSearch(search);
    return;
  }
  const bool goOn =
      m_sinceTyped.isValid() && m_sinceTyped.elapsed() <= QApplication::keyboardInputInterval();
  m_typed = goOn ? m_typed + search : search;
  m_sinceTyped.start();
  const int first = std::max(currentRow(), 0);
  for (int step = 0; step < count(); ++step) {
    QListWidgetItem* entry = item((first + step) % count());
    if ((entry->flags() & Qt::ItemIsEnabled) &&
        entry->toolTip().startsWith(m_typed, Qt::CaseInsensitive)) {
      setCurrentItem(entry);
      return;
    }
  }
}
