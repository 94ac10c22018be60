#pragma once
// The print preview of the SQL performance log: zoom, page setup, page navigation and printing
// as the preview offers them, and two buttons of its own on the tool bar, "Export to PDF" and
// "Quick Export" (the rows as comma-separated text). The report cannot be edited here.
#include <QPrintPreviewDialog>
#include <functional>

#include "diagnostics/SQLPerformanceLogReport.h"
#include "widgets/WindowPlacement.h"

class QAction;
class QToolBar;

class ReportPreview : public QPrintPreviewDialog {
  Q_OBJECT

 public:
  explicit ReportPreview(const SQLPerformanceLogReport& report, QWidget* parent = nullptr);
  // Qt sizes the preview from the screen, and it widens itself when shown (showEvent).
  Placement placement() const { return Placement::ByItself; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void addExportButtons();
  void widenForToolBar();
  void printReport(QPrinter* printer);
  // Asks for a file and writes it; a failure is shown with the system's reason.
  void exportReport(const QString& caption, const QString& suffix, const QString& filter,
                    const std::function<void(const QString& nativePath)>& write);
  void exportPdf();
  void quickExport();
  // A save dialog in the user's documents folder; the native path chosen, or empty.
  QString askFileName(const QString& caption, const QString& suffix, const QString& filter);

  const SQLPerformanceLogReport& m_report;
  QToolBar* m_toolBar = nullptr;
  QAction* m_exportPdfAction = nullptr;
  QAction* m_quickExportAction = nullptr;
};
