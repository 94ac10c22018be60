#include "diagnostics/ReportRow.h"

#include <QFontMetricsF>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace {

// QTextLayout breaks lines only at its own separator.
QString WithLineSeparators(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\n', QChar::LineSeparator);
  return text;
}

}  // namespace

TReportRow::TReportRow(TReportCanvas& canvas, std::span<const TReportColumn> columns,
                       const QStringList& texts, const QFont& font)
    : FLineHeight(QFontMetricsF(font, &canvas.LayoutDevice()).height() / canvas.DotsPerMmY()) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    auto layout = std::make_unique<QTextLayout>(WithLineSeparators(texts.value(int(i))), font,
                                                &canvas.LayoutDevice());
    layout->setTextOption(option);
    layout->beginLayout();
    for (int line = 0;; ++line) {
      QTextLine textLine = layout->createLine();
      if (!textLine.isValid()) break;
      textLine.setLineWidth(columns[i].width * canvas.DotsPerMmX());
      textLine.setPosition(canvas.Point(0, line * FLineHeight));
    }
    layout->endLayout();
    if (columns[i].grows) FLineCount = std::max(FLineCount, layout->lineCount());
    FCells.push_back({columns[i], std::move(layout)});
  }
}

qreal TReportRow::Height(int lines) const {
  return std::max(kMinimumHeight, 2 * kPadding + lines * FLineHeight);
}

int TReportRow::LinesFitting(qreal height) const {
  return std::max(0, int(std::floor((height - 2 * kPadding) / FLineHeight)));
}

void TReportRow::Paint(TReportCanvas& canvas, qreal top, int first, int count) const {
  canvas.Painter().setPen(Qt::black);
  for (const Cell& cell : FCells) {
    if (cell.column.grows)
      PaintLines(canvas, cell, top, first, first + count);
    else if (first == 0)
      PaintLines(canvas, cell, top, 0, LinesFitting(kMinimumHeight));
  }
}

void TReportRow::PaintLines(TReportCanvas& canvas, const Cell& cell, qreal top, int from,
                            int to) const {
  const QPointF origin = canvas.Point(cell.column.x, top + kPadding - from * FLineHeight);
  for (int line = from; line < std::min(to, cell.layout->lineCount()); ++line)
    cell.layout->lineAt(line).draw(&canvas.Painter(), origin);
}
