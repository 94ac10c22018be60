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

std::vector<ReportColumn> bandColumns() {
  std::vector<ReportColumn> columns;
  for (const LogColumn& column : kColumns) columns.push_back(column.band);
  return columns;
}

// One printing of the report on one device: where the next band goes and which page it is.
class ReportRun {
 public:
  ReportRun(QPagedPaintDevice& device, const QDateTime& printedAt)
      : m_canvas(device), m_printedAt(printedAt), m_bandColumns(bandColumns()) {}

  void title();
  void pageHeader();
  void Row(const QStringList& texts);
  void pageFooter();

 private:
  void nextPage();
  qreal space() const { return m_canvas.height() - kFooterHeight - m_top; }
  void paintRow(const ReportRow& row, int first, int count);
  void text(const ReportColumn& column, qreal top, qreal height, const QString& text,
            const QFont& font, int flags);

  ReportCanvas m_canvas;
  QDateTime m_printedAt;
  std::vector<ReportColumn> m_bandColumns;
  int m_page = 1;
  int m_rowsOnPage = 0;
  qreal m_top = 0;
};

void ReportRun::text(const ReportColumn& column, qreal top, qreal height, const QString& text,
                     const QFont& font, int flags) {
  m_canvas.text(m_canvas.rect(column.x, top, column.width, height), text, font, flags);
}

void ReportRun::title() {
  m_canvas.text(m_canvas.rect(0, m_top, m_canvas.width(), kTitleHeight),
                SQLPerformanceLogReport::title(), reportFont(22, true), Qt::AlignCenter);
  m_top += kTitleHeight;
}

void ReportRun::pageHeader() {
  const QFont font = reportFont(11, true);
  for (const LogColumn& column : kColumns) {
    text(column.band, m_top, kHeaderHeight - 1, QString::fromLatin1(column.heading), font,
         Qt::AlignLeft | Qt::AlignBottom);
  }
  m_canvas.horizontalRule(m_top + kHeaderHeight - kRuleThickness, kRuleThickness);
  m_top += kHeaderHeight;
}

void ReportRun::pageFooter() {
  const QFont font = reportFont(10, true);
  const qreal top = m_canvas.height() - kFooterHeight;
  const int flags = Qt::AlignVCenter | Qt::TextDontClip;
  const QString printed = QStringLiteral("Printed at %1 on %2")
                              .arg(QLocale::c().toString(m_printedAt.time(), "hh:mm ap"),
                                   QLocale().toString(m_printedAt.date(), QLocale::ShortFormat));
  text(kPrintedAt, top, kFooterHeight, printed, font, flags | Qt::AlignLeft);
  text(kProductName, top, kFooterHeight, QStringLiteral("Ringlark 5"), font,
       flags | Qt::AlignHCenter);
  text(kPageNumber, top, kFooterHeight, QStringLiteral("Page %1").arg(m_page), font,
       flags | Qt::AlignLeft);
}

void ReportRun::nextPage() {
  pageFooter();
  m_canvas.newPage();
  ++m_page;
  m_rowsOnPage = 0;
  m_top = 0;
  pageHeader();
}

// A band that does not fit goes to the next page; one taller than a whole page is split between
// lines and continues on the pages after.
void ReportRun::Row(const QStringList& texts) {
  const ReportRow row(m_canvas, m_bandColumns, texts, reportFont(10, false));
  for (int first = 0;;) {
    const int remaining = row.lineCount() - first;
    if (row.height(remaining) <= space()) return paintRow(row, first, remaining);
    if (m_rowsOnPage > 0) {
      nextPage();
      continue;
    }
    const int count = std::max(1, row.linesFitting(space()));
    if (count >= remaining) return paintRow(row, first, remaining);  // a page too small for any
    paintRow(row, first, count);
    first += count;
    nextPage();
  }
}

void ReportRun::paintRow(const ReportRow& row, int first, int count) {
  row.paint(m_canvas, m_top, first, count);
  m_top += row.height(count);
  ++m_rowsOnPage;
}

}  // namespace

QString SQLPerformanceLogReport::title() {
  return QStringLiteral("SQL Performance Log");
}

QStringList SQLPerformanceLogReport::headings() {
  QStringList headings;
  for (const LogColumn& column : kColumns) headings << QString::fromLatin1(column.heading);
  return headings;
}

QPageLayout SQLPerformanceLogReport::defaultPageLayout() {
  return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

QStringList SQLPerformanceLogReport::row(int row) const {
  QStringList values;
  for (const LogColumn& column : kColumns)
    values << m_data.value(row, QString::fromLatin1(column.variable)).toString();
  return values;
}

QList<QStringList> SQLPerformanceLogReport::rows() const {
  QList<QStringList> rows;
  for (int index = 0; index < rowCount(); ++index) rows << row(index);
  return rows;
}

// Each row is read from the data set as it is printed: a long log is never copied whole.
void SQLPerformanceLogReport::print(QPagedPaintDevice& device, const Progress& progress) const {
  ReportRun run(device, QDateTime::currentDateTime());
  run.title();
  run.pageHeader();
  for (int index = 0; index < rowCount(); ++index) {
    run.Row(row(index));
    if (progress && !progress(index + 1)) throw ReportCancelled();
  }
  run.pageFooter();
}
