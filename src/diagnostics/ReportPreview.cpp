#include "diagnostics/ReportPreview.h"

#include <QAction>
#include <QFileDialog>
#include <QPrinter>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <algorithm>
#include <exception>
#include <functional>

#include "common/CommonMethods.h"
#include "diagnostics/ReportExport.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Reported.h"
#include "widgets/ScreenCursor.h"

namespace {

constexpr int kCsidlPersonal = 5;  // the user's documents folder

}  // namespace

ReportPreview::ReportPreview(const SQLPerformanceLogReport& report, QWidget* parent)
    : QPrintPreviewDialog(parent), m_report(report) {
  setWindowTitle(SQLPerformanceLogReport::Title());
  printer()->setDocName(SQLPerformanceLogReport::Title());
  printer()->setPageLayout(SQLPerformanceLogReport::DefaultPageLayout());
  connect(this, &QPrintPreviewDialog::paintRequested, this,
          Reported(this, &ReportPreview::PrintReport));
  AddExportButtons();
}

// Qt sizes the preview from the screen; at 150% on a small screen that cuts the tool bar and
// hides the export buttons behind its overflow arrow. The window is widened, within the screen,
// to hold the whole bar; Qt then centres it as it is.
void ReportPreview::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) WidenForToolBar();
  QPrintPreviewDialog::showEvent(event);
}

void ReportPreview::WidenForToolBar() {
  const int wanted = width() + m_toolBar->sizeHint().width() - m_toolBar->width();
  const int frame = std::max(frameGeometry().width() - width(), 0);
  const int room = screen()->availableGeometry().width() - frame;
  if (wanted > width()) resize(std::max(width(), std::min(wanted, room)), height());
}

void ReportPreview::AddExportButtons() {
  auto* toolBar = m_toolBar = findChild<QToolBar*>();
  toolBar->addSeparator();
  btnExportPdf = toolBar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                    QStringLiteral("Export to PDF"), this,
                                    Reported(this, &ReportPreview::btnExportPdfClick));
  btnExportPdf->setObjectName(QStringLiteral("btnExportPdf"));
  btnQuickExport = toolBar->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                      QStringLiteral("Quick Export"), this,
                                      Reported(this, &ReportPreview::btnQuickExportClick));
  btnQuickExport->setObjectName(QStringLiteral("btnQuickExport"));
}

void ReportPreview::PrintReport(QPrinter* printer) {
  m_report.Print(*printer);
}

QString ReportPreview::AskFileName(const QString& caption, const QString& suffix,
                                   const QString& filter) {
  const QString folder = GetSpecialFolder(kCsidlPersonal);
  const QString name = SQLPerformanceLogReport::Title() + u'.' + suffix;
  QFileDialog dialog(
      this, caption,
      folder.isEmpty() ? name : NativeFileName(IncludeTrailingPathDelimiter(folder) + name),
      filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

void ReportPreview::Export(const QString& caption, const QString& suffix, const QString& filter,
                           const std::function<void(const QString&)>& write) {
  const QString file = AskFileName(caption, suffix, filter);
  if (file.isEmpty()) return;
  try {
    HourglassScope hourglass;
    write(file);
  } catch (const std::exception& error) {
    ShowError(QStringLiteral("The report could not be exported."), QString::fromUtf8(error.what()));
  }
}

void ReportPreview::btnExportPdfClick() {
  Export(QStringLiteral("Export to PDF"), QStringLiteral("pdf"),
         QStringLiteral("PDF Document (*.pdf)"), [this](const QString& file) {
           ExportReportToPdf(m_report, printer()->pageLayout(), file);
         });
}

void ReportPreview::btnQuickExportClick() {
  Export(QStringLiteral("Quick Export"), QStringLiteral("csv"),
         QStringLiteral("Comma-Separated Values (*.csv)"),
         [this](const QString& file) { QuickExportReport(m_report, file); });
}
