#pragma once
// Files made from the printed SQL performance log. Each replaces its file in one step, so a
// failed export leaves any earlier file whole; failures raise FileError naming the file.
#include <QPageLayout>
#include <QString>

#include "diagnostics/SQLPerformanceLogReport.h"

// The report as a PDF document, laid out on pages of the given layout. The document is made in
// memory and written when whole: a cancelled export (ReportCancelled) leaves no file.
void exportReportToPdf(const SQLPerformanceLogReport& report, const QPageLayout& layout,
                       const QString& nativePath,
                       const SQLPerformanceLogReport::Progress& progress = {});

// The report's rows as comma-separated text (UTF-8, CR LF line ends, every field quoted) under a
// line of headings, for a spreadsheet.
void quickExportReport(const SQLPerformanceLogReport& report, const QString& nativePath);
