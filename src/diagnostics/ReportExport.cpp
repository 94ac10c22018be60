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

// Every field quoted, its quotes doubled. Process and user names come from any database client,
// and a spreadsheet may split a field again at a comma, a semicolon or a tab (the list separator
// of its locale) and run a part that begins as a formula (=, +, -, @, a tab or a carriage
// return): the field and every such part of it is kept as text by a leading apostrophe.
QString csvField(QString text) {
  static const QRegularExpression formulaStart(QStringLiteral("(^|[,;\t])(?=[=+\\-@\t\r])"));
  text.replace(formulaStart, QStringLiteral("\\1'"));
  return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString csvLine(const QStringList& fields) {
  QStringList quoted;
  for (const QString& field : fields) quoted << csvField(field);
  return quoted.join(u',') + QStringLiteral("\r\n");
}

}  // namespace

void exportReportToPdf(const SQLPerformanceLogReport& report, const QPageLayout& layout,
                       const QString& nativePath,
                       const SQLPerformanceLogReport::Progress& progress) {
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(layout);
    writer.setTitle(SQLPerformanceLogReport::title());
    writer.setCreator(QApplication::applicationName());
    report.print(writer, progress);
  }
  replaceFileAtomically(nativePath, pdf.data(), windowsName(nativePath));
}

void quickExportReport(const SQLPerformanceLogReport& report, const QString& nativePath) {
  QString text = csvLine(SQLPerformanceLogReport::headings());
  for (const QStringList& row : report.rows()) text += csvLine(row);
  // The byte-order mark tells spreadsheet programs the text is UTF-8.
  replaceFileAtomically(nativePath, "\xEF\xBB\xBF" + text.toUtf8(), windowsName(nativePath));
}
