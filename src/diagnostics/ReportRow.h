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
struct TReportColumn {
  qreal x;
  qreal width;
  bool grows;
};

class TReportRow {
 public:
  // Spacing above and below the lines, and the height of a band whatever it holds.
  static constexpr qreal kPadding = 2.0;
  static constexpr qreal kMinimumHeight = 11.0;

  TReportRow(TReportCanvas& canvas, std::span<const TReportColumn> columns,
             const QStringList& texts, const QFont& font);

  int LineCount() const { return FLineCount; }  // of the tallest growing cell
  qreal LineHeight() const { return FLineHeight; }
  qreal Height(int lines) const;  // of a band that shows that many lines
  int LinesFitting(qreal height) const;

  // Paints lines [first, first + count) of every growing cell, and the fixed cells when first
  // is 0, in a band whose top is at top.
  void Paint(TReportCanvas& canvas, qreal top, int first, int count) const;

 private:
  struct Cell {
    TReportColumn column;
    std::unique_ptr<QTextLayout> layout;
  };

  // Lines [from, to) of a cell, line from at the top of the band.
  void PaintLines(TReportCanvas& canvas, const Cell& cell, qreal top, int from, int to) const;

  std::vector<Cell> FCells;
  qreal FLineHeight;  // millimetres
  int FLineCount = 0;
};
