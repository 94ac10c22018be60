#include "diagnostics/ReportRow.h"

#include <QFontMetricsF>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace {

// QTextLayout breaks lines only at its own separator.
QString withLineSeparators(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\n', QChar::LineSeparator);
  return text;
}

}  // namespace

ReportRow::ReportRow(ReportCanvas& canvas, std::span<const ReportColumn> columns,
                     const QStringList& texts, const QFont& font)
    : m_lineHeight(QFontMetricsF(font, &canvas.layoutDevice()).height() / canvas.dotsPerMmY()) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    auto layout = std::make_unique<QTextLayout>(withLineSeparators(texts.value(int(i))), font,
                                                &canvas.layoutDevice());
    layout->setTextOption(option);
    layout->beginLayout();
    for (int line = 0;; ++line) {
      QTextLine textLine = layout->createLine();
      if (!textLine.isValid()) break;
      textLine.setLineWidth(columns[i].width * canvas.dotsPerMmX());
      textLine.setPosition(canvas.point(0, line * m_lineHeight));
    }
    layout->endLayout();
    if (columns[i].grows) m_lineCount = std::max(m_lineCount, layout->lineCount());
    m_cells.push_back({columns[i], std::move(layout)});
  }
}

qreal ReportRow::height(int lines) const {
  return std::max(kMinimumHeight, 2 * kPadding + lines * m_lineHeight);
}

int ReportRow::linesFitting(qreal height) const {
  return std::max(0, int(std::floor((height - 2 * kPadding) / m_lineHeight)));
}

void ReportRow::paint(ReportCanvas& canvas, qreal top, int first, int count) const {
  canvas.painter().setPen(Qt::black);
  for (const Cell& cell : m_cells) {
    if (cell.column.grows)
      paintLines(canvas, cell, top, first, first + count);
    else if (first == 0)
      paintLines(canvas, cell, top, 0, linesFitting(kMinimumHeight));
  }
}

void ReportRow::paintLines(ReportCanvas& canvas, const Cell& cell, qreal top, int from,
                           int to) const {
  const QPointF origin = canvas.point(cell.column.x, top + kPadding - from * m_lineHeight);
  for (int line = from; line < std::min(to, cell.layout->lineCount()); ++line)
    cell.layout->lineAt(line).draw(&canvas.painter(), origin);
}
