#pragma once
// The main window's side menu: a list whose hidden items no key reaches.
#include <QElapsedTimer>
#include <QListWidget>

class SideMenu : public QListWidget {
 public:
  using QListWidget::QListWidget;
  // Adds an item that is polled but not offered: hidden, and neither selectable nor enabled.
  void hideItem(QListWidgetItem* item);
  // Icons only, each caption in its tip and told to screen readers; typing a caption's first
  // letters still chooses its item.
  void showIconsOnly();
  void keyboardSearch(const QString& search) override;

 protected:
  // End, Page Down and the like may land on a hidden item: the nearest offered one on the way
  // back to the current item is taken instead.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

 private:
  bool m_iconsOnly = false;
  QString m_typed;  // the letters typed in a row
  QElapsedTimer m_sinceTyped;
};
