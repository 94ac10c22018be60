#pragma once
// One data band of a report: each cell's text broken into lines within its column (at word
// boundaries, or anywhere in a word too long for the column). Cells that grow make the band as
// tall as their lines; a fixed cell shows what fits in the band's least height.
#include <QFont>
#include <QStringList>
#include <QTextLayout>
#include <memory>
#include <span>
#include <vector>

#include "diagnostics/ReportCanvas.h"

// A column of a band, in millimetres from the left margin.
struct ReportColumn {
  qreal x;
  qreal width;
  bool grows;
};

class ReportRow {
 public:
  // Spacing above and below the lines, and the height of a band whatever it holds.
  static constexpr qreal kPadding = 2.0;
  static constexpr qreal kMinimumHeight = 11.0;

  ReportRow(ReportCanvas& canvas, std::span<const ReportColumn> columns, const QStringList& texts,
            const QFont& font);

  int lineCount() const { return m_lineCount; }  // of the tallest growing cell
  qreal lineHeight() const { return m_lineHeight; }
  qreal height(int lines) const;  // of a band that shows that many lines
  int linesFitting(qreal height) const;

  // Paints lines [first, first + count) of every growing cell, and the fixed cells when first
  // is 0, in a band whose top is at top.
  void paint(ReportCanvas& canvas, qreal top, int first, int count) const;

 private:
  struct Cell {
    ReportColumn column;
    std::unique_ptr<QTextLayout> layout;
  };

  // Lines [from, to) of a cell, line from at the top of the band.
  void paintLines(ReportCanvas& canvas, const Cell& cell, qreal top, int from, int to) const;

  std::vector<Cell> m_cells;
  qreal m_lineHeight;  // millimetres
  int m_lineCount = 0;
};
