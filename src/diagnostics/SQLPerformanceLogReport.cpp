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
  TReportColumn band;
};
constexpr LogColumn kColumns[] = {
    {"ExecutedOn", "Executed On", {0, 42, false}},
    {"User", "User", {45, 39, true}},
    {"Process", "Process", {87, 96, true}},
    {"ExecutionTime", "Execution Time", {186, 35, true}},
    {"RowsAffected", "Rows Affected", {224, 33, true}},
};

// Footer pieces: position and width; the text is made per page.
constexpr TReportColumn kPrintedAt{0, 93, false};
constexpr TReportColumn kProductName{117, 25, false};
constexpr TReportColumn kPageNumber{236, 25, false};

std::vector<TReportColumn> BandColumns() {
  std::vector<TReportColumn> columns;
  for (const LogColumn& column : kColumns) columns.push_back(column.band);
  return columns;
}

// One printing of the report on one device: where the next band goes and which page it is.
class TReportRun {
 public:
  TReportRun(QPagedPaintDevice& device, const QDateTime& printedAt)
      : FCanvas(device), FPrintedAt(printedAt), FBandColumns(BandColumns()) {}

  void Title();
  void PageHeader();
  void Row(const QStringList& texts);
  void PageFooter();

 private:
  void NextPage();
  qreal Space() const { return FCanvas.Height() - kFooterHeight - FTop; }
  void PaintRow(const TReportRow& row, int first, int count);
  void Text(const TReportColumn& column, qreal top, qreal height, const QString& text,
            const QFont& font, int flags);

  TReportCanvas FCanvas;
  QDateTime FPrintedAt;
  std::vector<TReportColumn> FBandColumns;
  int FPage = 1;
  int FRowsOnPage = 0;
  qreal FTop = 0;
};

void TReportRun::Text(const TReportColumn& column, qreal top, qreal height, const QString& text,
                      const QFont& font, int flags) {
  FCanvas.Text(FCanvas.Rect(column.x, top, column.width, height), text, font, flags);
}

void TReportRun::Title() {
  FCanvas.Text(FCanvas.Rect(0, FTop, FCanvas.Width(), kTitleHeight),
               TSQLPerformanceLogReport::Title(), ReportFont(22, true), Qt::AlignCenter);
  FTop += kTitleHeight;
}

void TReportRun::PageHeader() {
  const QFont font = ReportFont(11, true);
  for (const LogColumn& column : kColumns) {
    Text(column.band, FTop, kHeaderHeight - 1, QString::fromLatin1(column.heading), font,
         Qt::AlignLeft | Qt::AlignBottom);
  }
  FCanvas.HorizontalRule(FTop + kHeaderHeight - kRuleThickness, kRuleThickness);
  FTop += kHeaderHeight;
}

void TReportRun::PageFooter() {
  const QFont font = ReportFont(10, true);
  const qreal top = FCanvas.Height() - kFooterHeight;
  const int flags = Qt::AlignVCenter | Qt::TextDontClip;
  const QString printed = QStringLiteral("Printed at %1 on %2")
                              .arg(QLocale::c().toString(FPrintedAt.time(), "hh:mm ap"),
                                   QLocale().toString(FPrintedAt.date(), QLocale::ShortFormat));
  Text(kPrintedAt, top, kFooterHeight, printed, font, flags | Qt::AlignLeft);
  Text(kProductName, top, kFooterHeight, QStringLiteral("Ringlark 5"), font,
       flags | Qt::AlignHCenter);
  Text(kPageNumber, top, kFooterHeight, QStringLiteral("Page %1").arg(FPage), font,
       flags | Qt::AlignLeft);
}

void TReportRun::NextPage() {
  PageFooter();
  FCanvas.NewPage();
  ++FPage;
  FRowsOnPage = 0;
  FTop = 0;
  PageHeader();
}

// A band that does not fit goes to the next page; one taller than a whole page is split between
// lines and continues on the pages after.
void TReportRun::Row(const QStringList& texts) {
  const TReportRow row(FCanvas, FBandColumns, texts, ReportFont(10, false));
  for (int first = 0;;) {
    const int remaining = row.LineCount() - first;
    if (row.Height(remaining) <= Space()) return PaintRow(row, first, remaining);
    if (FRowsOnPage > 0) {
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

void TReportRun::PaintRow(const TReportRow& row, int first, int count) {
  row.Paint(FCanvas, FTop, first, count);
  FTop += row.Height(count);
  ++FRowsOnPage;
}

}  // namespace

QString TSQLPerformanceLogReport::Title() {
  return QStringLiteral("SQL Performance Log");
}

QStringList TSQLPerformanceLogReport::Headings() {
  QStringList headings;
  for (const LogColumn& column : kColumns) headings << QString::fromLatin1(column.heading);
  return headings;
}

QPageLayout TSQLPerformanceLogReport::DefaultPageLayout() {
  return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

QList<QStringList> TSQLPerformanceLogReport::Rows() const {
  QList<QStringList> rows;
  for (int row = 0; row < FData.RangeEndCount; ++row) {
    QStringList values;
    for (const LogColumn& column : kColumns)
      values << FData.Value(row, QString::fromLatin1(column.variable)).toString();
    rows << values;
  }
  return rows;
}

void TSQLPerformanceLogReport::Print(QPagedPaintDevice& device) const {
  const QList<QStringList> rows = Rows();
  TReportRun run(device, QDateTime::currentDateTime());
  run.Title();
  run.PageHeader();
  for (const QStringList& row : rows) run.Row(row);
  run.PageFooter();
}
