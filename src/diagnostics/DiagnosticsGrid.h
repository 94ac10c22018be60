#pragma once
// The read-only grids of the diagnostics viewers: one row per result record, whole-row
// selection, a header per column and a text of their own while they hold no rows.
#include <QString>
#include <span>

class QTableWidget;
class QWidget;

// A result column read by name, the grid's heading over it and its width (0: the grid's default).
struct GridColumn {
  const char* column;
  const char* header;
  int width;
};

QTableWidget* createDiagnosticsGrid(QWidget* parent, const QString& objectName,
                                    std::span<const GridColumn> columns, const QString& emptyText);
