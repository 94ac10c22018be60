#pragma once
// A grid's text for when it holds no rows ("There are no sessions."), shown over its empty area.
#include <QLabel>

class QTableWidget;

class EmptyGridText : public QLabel {
 public:
  EmptyGridText(QTableWidget* grid, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refresh();

  QTableWidget* m_grid;
};
