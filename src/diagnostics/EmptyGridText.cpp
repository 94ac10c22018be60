#include "diagnostics/EmptyGridText.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QTableWidget>

#include "widgets/Reported.h"

TEmptyGridText::TEmptyGridText(QTableWidget* grid, const QString& text)
    : QLabel(text, grid->viewport()), FGrid(grid) {
  setAlignment(Qt::AlignCenter);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  grid->viewport()->installEventFilter(this);
  QAbstractItemModel* model = grid->model();
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(model, signal, this, Reported(this, &TEmptyGridText::Update));
  connect(model, &QAbstractItemModel::modelReset, this, Reported(this, &TEmptyGridText::Update));
  Update();
}

bool TEmptyGridText::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) setGeometry(FGrid->viewport()->rect());
  return QLabel::eventFilter(watched, event);
}

void TEmptyGridText::Update() {
  setGeometry(FGrid->viewport()->rect());
  setVisible(FGrid->rowCount() == 0);
}
