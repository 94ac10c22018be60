#include "diagnostics/ReportExport.h"

#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>
#include <QRegularExpression>
#include <filesystem>

#include "platform/WindowsHost.h"
#include "system/AtomicFile.h"
#include "system/WideText.h"

namespace {

// Dots per inch of exported pages: sharp in print, small on disk.
constexpr int kPdfResolution = 300;

QString windowsName(const QString& nativePath) {
  return qtext(platform::host().windowsPath(std::filesystem::path(nativePath.toStdU16String())));
}

// A field quoted when it holds a separator, a quote or a line break; quotes doubled. Process and
// user names come from any database client: a field a spreadsheet would run as a formula
// (OWASP's CSV injection rule: it begins with =, +, -, @, a tab or a carriage return) is kept as
// text by a leading apostrophe, and quoted.
QString csvField(QString text) {
  static const QRegularExpression formula(QStringLiteral("^[=+\\-@\t\r]"));
  static const QRegularExpression special(QStringLiteral("[\",\r\n]"));
  const bool asFormula = formula.match(text).hasMatch();
  if (asFormula) text.prepend(u'\'');
  if (!asFormula && !text.contains(special)) return text;
  return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString csvLine(const QStringList& fields) {
  QStringList quoted;
  for (const QString& field : fields) quoted << csvField(field);
  return quoted.join(u',') + QStringLiteral("\r\n");
}

}  // namespace

void exportReportToPdf(const SQLPerformanceLogReport& report, const QPageLayout& layout,
                       const QString& nativePath) {
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(layout);
    writer.setTitle(SQLPerformanceLogReport::title());
    writer.setCreator(QApplication::applicationName());
    report.print(writer);
  }
  replaceFileAtomically(nativePath, pdf.data(), windowsName(nativePath));
}

void quickExportReport(const SQLPerformanceLogReport& report, const QString& nativePath) {
  QString text = csvLine(SQLPerformanceLogReport::headings());
  for (const QStringList& row : report.rows()) text += csvLine(row);
  // The byte-order mark tells spreadsheet programs the text is UTF-8.
  replaceFileAtomically(nativePath, "\xEF\xBB\xBF" + text.toUtf8(), windowsName(nativePath));
}
