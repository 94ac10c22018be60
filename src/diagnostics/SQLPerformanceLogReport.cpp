#include "diagnostics/SQLPerformanceLogReport.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <vector>

#include "diagnostics/ReportCanvas.h"
#include "diagnostics/ReportRow.h"

namespace {

// Band heights and the rule under the headings, in millimetres.
constexpr qreal kTitleHeight = 12;
constexpr qreal kHeaderHeight = 9;
constexpr qreal kFooterHeight = 6;
constexpr qreal kRuleThickness = 0.3;

// Report variable, heading, position and width (millimetres from the left margin).
struct LogColumn {
  const char* variable;
  const char* heading;
  ReportColumn band;
};
constexpr LogColumn kColumns[] = {
    {"ExecutedOn", "Executed On", {0, 42, false}},
    {"User", "User", {45, 39, true}},
    {"Process", "Process", {87, 96, true}},
    {"ExecutionTime", "Execution Time", {186, 35, true}},
    {"RowsAffected", "Rows Affected", {224, 33, true}},
};

// Footer pieces: position and width; the text is made per page.
constexpr ReportColumn kPrintedAt{0, 93, false};
constexpr ReportColumn kProductName{117, 25, false};
constexpr ReportColumn kPageNumber{236, 25, false};

std::vector<ReportColumn> BandColumns() {
  std::vector<ReportColumn> columns;
  for (const LogColumn& column : kColumns) columns.push_back(column.band);
  return columns;
}

// One printing of the report on one device: where the next band goes and which page it is.
class ReportRun {
 public:
  ReportRun(QPagedPaintDevice& device, const QDateTime& printedAt)
      : m_canvas(device), m_printedAt(printedAt), m_bandColumns(BandColumns()) {}

  void Title();
  void PageHeader();
  void Row(const QStringList& texts);
  void PageFooter();

 private:
  void NextPage();
  qreal Space() const { return m_canvas.Height() - kFooterHeight - m_top; }
  void PaintRow(const ReportRow& row, int first, int count);
  void Text(const ReportColumn& column, qreal top, qreal height, const QString& text,
            const QFont& font, int flags);

  ReportCanvas m_canvas;
  QDateTime m_printedAt;
  std::vector<ReportColumn> m_bandColumns;
  int m_page = 1;
  int m_rowsOnPage = 0;
  qreal m_top = 0;
};

void ReportRun::Text(const ReportColumn& column, qreal top, qreal height, const QString& text,
                     const QFont& font, int flags) {
  m_canvas.Text(m_canvas.Rect(column.x, top, column.width, height), text, font, flags);
}

void ReportRun::Title() {
  m_canvas.Text(m_canvas.Rect(0, m_top, m_canvas.Width(), kTitleHeight),
                SQLPerformanceLogReport::Title(), ReportFont(22, true), Qt::AlignCenter);
  m_top += kTitleHeight;
}

void ReportRun::PageHeader() {
  const QFont font = ReportFont(11, true);
  for (const LogColumn& column : kColumns) {
    Text(column.band, m_top, kHeaderHeight - 1, QString::fromLatin1(column.heading), font,
         Qt::AlignLeft | Qt::AlignBottom);
  }
  m_canvas.HorizontalRule(m_top + kHeaderHeight - kRuleThickness, kRuleThickness);
  m_top += kHeaderHeight;
}

void ReportRun::PageFooter() {
  const QFont font = ReportFont(10, true);
  const qreal top = m_canvas.Height() - kFooterHeight;
  const int flags = Qt::AlignVCenter | Qt::TextDontClip;
  const QString printed = QStringLiteral("Printed at %1 on %2")
                              .arg(QLocale::c().toString(m_printedAt.time(), "hh:mm ap"),
                                   QLocale().toString(m_printedAt.date(), QLocale::ShortFormat));
  Text(kPrintedAt, top, kFooterHeight, printed, font, flags | Qt::AlignLeft);
  Text(kProductName, top, kFooterHeight, QStringLiteral("Ringlark 5"), font,
       flags | Qt::AlignHCenter);
  Text(kPageNumber, top, kFooterHeight, QStringLiteral("Page %1").arg(m_page), font,
       flags | Qt::AlignLeft);
}

void ReportRun::NextPage() {
  PageFooter();
  m_canvas.NewPage();
  ++m_page;
  m_rowsOnPage = 0;
  m_top = 0;
  PageHeader();
}

// A band that does not fit goes to the next page; one taller than a whole page is split between
// lines and continues on the pages after.
void ReportRun::Row(const QStringList& texts) {
  const ReportRow row(m_canvas, m_bandColumns, texts, ReportFont(10, false));
  for (int first = 0;;) {
    const int remaining = row.LineCount() - first;
    if (row.Height(remaining) <= Space()) return PaintRow(row, first, remaining);
    if (m_rowsOnPage > 0) {
      NextPage();
      continue;
    }
    const int count = std::max(1, row.LinesFitting(Space()));
    if (count >= remaining) return PaintRow(row, first, remaining);  // a page too small for any
    PaintRow(row, first, count);
    first += count;
    NextPage();
  }
}

void ReportRun::PaintRow(const ReportRow& row, int first, int count) {
  row.Paint(m_canvas, m_top, first, count);
  m_top += row.Height(count);
  ++m_rowsOnPage;
}

}  // namespace

QString SQLPerformanceLogReport::Title() {
  return QStringLiteral("SQL Performance Log");
}

QStringList SQLPerformanceLogReport::Headings() {
  QStringList headings;
  for (const LogColumn& column : kColumns) headings << QString::fromLatin1(column.heading);
  return headings;
}

QPageLayout SQLPerformanceLogReport::DefaultPageLayout() {
  return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

QList<QStringList> SQLPerformanceLogReport::Rows() const {
  QList<QStringList> rows;
  for (int row = 0; row < m_data.RangeEndCount; ++row) {
    QStringList values;
    for (const LogColumn& column : kColumns)
      values << m_data.Value(row, QString::fromLatin1(column.variable)).toString();
    rows << values;
  }
  return rows;
}

void SQLPerformanceLogReport::Print(QPagedPaintDevice& device) const {
  const QList<QStringList> rows = Rows();
  ReportRun run(device, QDateTime::currentDateTime());
  run.Title();
  run.PageHeader();
  for (const QStringList& row : rows) run.Row(row);
  run.PageFooter();
}
