#pragma once
// The print preview of the SQL performance log: zoom, page setup, page navigation and printing
// as the preview offers them, and two buttons of its own on the tool bar, "Export to PDF" and
// "Quick Export" (the rows as comma-separated text). The report cannot be edited here.
// The pages are made under a progress box with Cancel (a long log makes thousands), before the
// window shows; cancelled, the preview does not open.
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

  int exec() override;  // Rejected at once when the pages were cancelled
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* progressOwner();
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
  class QPrintPreviewWidget* m_previewWidget = nullptr;
  bool m_cancelled = false;
  QToolBar* m_toolBar = nullptr;
  QAction* m_exportPdfAction = nullptr;
  QAction* m_quickExportAction = nullptr;
};
