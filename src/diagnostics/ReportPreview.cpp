#include "diagnostics/ReportPreview.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <algorithm>
#include <exception>
#include <functional>

#include "diagnostics/ReportExport.h"
#include "diagnostics/ReportProgress.h"
#include "system/SystemRoutines.h"
#include "widgets/MessageBoxes.h"
#include "widgets/OwnerWindow.h"
#include "widgets/Reported.h"
#include "widgets/ScreenCursor.h"

namespace {

constexpr int kCsidlPersonal = 5;  // the user's documents folder

}  // namespace

ReportPreview::ReportPreview(const SQLPerformanceLogReport& report, QWidget* parent)
    : QPrintPreviewDialog(parent), m_report(report) {
  m_previewWidget = findChild<QPrintPreviewWidget*>();
  setWindowTitle(SQLPerformanceLogReport::title());
  printer()->setDocName(SQLPerformanceLogReport::title());
  printer()->setPageLayout(SQLPerformanceLogReport::defaultPageLayout());
  connect(this, &QPrintPreviewDialog::paintRequested, this,
          reported(this, &ReportPreview::printReport));
  addExportButtons();
}

// Qt sizes the preview from the screen; at 150% on a small screen that cuts the tool bar and
// hides the export buttons behind its overflow arrow. The window is widened, within the screen,
// to hold the whole bar; Qt then centres it as it is.
void ReportPreview::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) widenForToolBar();
  QPrintPreviewDialog::showEvent(event);
}

void ReportPreview::widenForToolBar() {
  const int wanted = width() + m_toolBar->sizeHint().width() - m_toolBar->width();
  const int frame = std::max(frameGeometry().width() - width(), 0);
  const int room = screen()->availableGeometry().width() - frame;
  if (wanted > width()) resize(std::max(width(), std::min(wanted, room)), height());
}

int ReportPreview::exec() {
  m_previewWidget->updatePreview();
  if (m_cancelled) return Rejected;
  return QPrintPreviewDialog::exec();
}

// QPrintPreviewDialog makes its pages when first shown; they are made by now (exec).
void ReportPreview::setVisible(bool visible) {
  QDialog::setVisible(visible);  // NOLINT(bugprone-parent-virtual-call)
}

// Before the preview shows, the window it opens from: the box is centred on its owner.
QWidget* ReportPreview::progressOwner() {
  if (isVisible()) return this;
  return parentWidget() ? parentWidget() : ownerWindow();
}

void ReportPreview::addExportButtons() {
  auto* toolBar = m_toolBar = findChild<QToolBar*>();
  toolBar->addSeparator();
  m_exportPdfAction = toolBar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                         QStringLiteral("Export to PDF"), this,
                                         reported(this, &ReportPreview::exportPdf));
  m_exportPdfAction->setObjectName(QStringLiteral("btnExportPdf"));
  m_quickExportAction = toolBar->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                           QStringLiteral("Quick Export"), this,
                                           reported(this, &ReportPreview::quickExport));
  m_quickExportAction->setObjectName(QStringLiteral("btnQuickExport"));
}

// A cancel while the preview is up (after a page setup) closes it: the pages are incomplete.
// A printer then prints the pages made so far.
void ReportPreview::printReport(QPrinter* printer) {
  m_cancelled = false;
  ReportProgress progress(progressOwner(), QStringLiteral("Preparing the pages of the report..."),
                          m_report.rowCount());
  try {
    m_report.print(*printer, [&](int rows) { return progress.advance(rows); });
  } catch (const ReportCancelled&) {
    m_cancelled = true;
    if (isVisible()) QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
  }
}

QString ReportPreview::askFileName(const QString& caption, const QString& suffix,
                                   const QString& filter) {
  const QString folder = getSpecialFolder(kCsidlPersonal);
  const QString name = SQLPerformanceLogReport::title() + u'.' + suffix;
  QFileDialog dialog(
      this, caption,
      folder.isEmpty() ? name : nativeFileName(includeTrailingPathDelimiter(folder) + name),
      filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

void ReportPreview::exportReport(const QString& caption, const QString& suffix,
                                 const QString& filter,
                                 const std::function<void(const QString&)>& write) {
  const QString file = askFileName(caption, suffix, filter);
  if (file.isEmpty()) return;
  try {
    HourglassScope hourglass;
    write(file);
  } catch (const ReportCancelled&) {
    // nothing was written
  } catch (const std::exception& error) {
    showError(QStringLiteral("The report could not be exported."), QString::fromUtf8(error.what()));
  }
}

void ReportPreview::exportPdf() {
  exportReport(QStringLiteral("Export to PDF"), QStringLiteral("pdf"),
               QStringLiteral("PDF Document (*.pdf)"), [this](const QString& file) {
                 ReportProgress progress(this, QStringLiteral("Exporting the report to PDF..."),
                                         m_report.rowCount());
                 exportReportToPdf(m_report, printer()->pageLayout(), file,
                                   [&](int rows) { return progress.advance(rows); });
               });
}

void ReportPreview::quickExport() {
  exportReport(QStringLiteral("Quick Export"), QStringLiteral("csv"),
               QStringLiteral("Comma-Separated Values (*.csv)"),
               [this](const QString& file) { quickExportReport(m_report, file); });
}
