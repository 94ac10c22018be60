#include "diagnostics/DiagnosticsGrid.h"

#include <QHeaderView>
#include <QTableWidget>

#include "diagnostics/EmptyGridText.h"
#include "widgets/NamedWidget.h"

QTableWidget* createDiagnosticsGrid(QWidget* parent, const QString& objectName,
                                    std::span<const GridColumn> columns, const QString& emptyText) {
  auto* grid = newNamed<QTableWidget>(objectName, 0, int(columns.size()), parent);
  grid->setAccessibleName(parent->windowTitle());  // the window's one list, for screen readers
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->verticalHeader()->hide();
  for (int i = 0; i < int(columns.size()); ++i) {
    grid->setHorizontalHeaderItem(i, new QTableWidgetItem(QString::fromLatin1(columns[i].header)));
    if (columns[i].width > 0) grid->setColumnWidth(i, columns[i].width);
  }
  new EmptyGridText(grid, emptyText);
  return grid;
}
