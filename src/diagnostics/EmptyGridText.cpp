#include "diagnostics/EmptyGridText.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QTableWidget>

#include "widgets/Reported.h"

EmptyGridText::EmptyGridText(QTableWidget* grid, const QString& text)
    : QLabel(text, grid->viewport()), m_grid(grid) {
  setAlignment(Qt::AlignCenter);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  grid->viewport()->installEventFilter(this);
  QAbstractItemModel* model = grid->model();
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(model, signal, this, reported(this, &EmptyGridText::Refresh));
  connect(model, &QAbstractItemModel::modelReset, this, reported(this, &EmptyGridText::Refresh));
  Refresh();
}

bool EmptyGridText::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) setGeometry(m_grid->viewport()->rect());
  return QLabel::eventFilter(watched, event);
}

void EmptyGridText::Refresh() {
  setGeometry(m_grid->viewport()->rect());
  setVisible(m_grid->rowCount() == 0);
}
