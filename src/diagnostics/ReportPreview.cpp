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

TReportPreview::TReportPreview(const TSQLPerformanceLogReport& report, QWidget* parent)
    : QPrintPreviewDialog(parent), FReport(report) {
  setWindowTitle(TSQLPerformanceLogReport::Title());
  printer()->setDocName(TSQLPerformanceLogReport::Title());
  printer()->setPageLayout(TSQLPerformanceLogReport::DefaultPageLayout());
  connect(this, &QPrintPreviewDialog::paintRequested, this,
          Reported(this, &TReportPreview::PrintReport));
  AddExportButtons();
}

// Qt sizes the preview from the screen; at 150% on a small screen that cuts the tool bar and
// hides the export buttons behind its overflow arrow. The window is widened, within the screen,
// to hold the whole bar; Qt then centres it as it is.
void TReportPreview::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) WidenForToolBar();
  QPrintPreviewDialog::showEvent(event);
}

void TReportPreview::WidenForToolBar() {
  const int wanted = width() + FToolBar->sizeHint().width() - FToolBar->width();
  const int frame = std::max(frameGeometry().width() - width(), 0);
  const int room = screen()->availableGeometry().width() - frame;
  if (wanted > width()) resize(std::max(width(), std::min(wanted, room)), height());
}

void TReportPreview::AddExportButtons() {
  auto* toolBar = FToolBar = findChild<QToolBar*>();
  toolBar->addSeparator();
  btnExportPdf = toolBar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                    QStringLiteral("Export to PDF"), this,
                                    Reported(this, &TReportPreview::btnExportPdfClick));
  btnExportPdf->setObjectName(QStringLiteral("btnExportPdf"));
  btnQuickExport = toolBar->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                      QStringLiteral("Quick Export"), this,
                                      Reported(this, &TReportPreview::btnQuickExportClick));
  btnQuickExport->setObjectName(QStringLiteral("btnQuickExport"));
}

void TReportPreview::PrintReport(QPrinter* printer) {
  FReport.Print(*printer);
}

QString TReportPreview::AskFileName(const QString& caption, const QString& suffix,
                                    const QString& filter) {
  const QString folder = GetSpecialFolder(kCsidlPersonal);
  const QString name = TSQLPerformanceLogReport::Title() + u'.' + suffix;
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

void TReportPreview::Export(const QString& caption, const QString& suffix, const QString& filter,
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

void TReportPreview::btnExportPdfClick() {
  Export(QStringLiteral("Export to PDF"), QStringLiteral("pdf"),
         QStringLiteral("PDF Document (*.pdf)"), [this](const QString& file) {
           ExportReportToPdf(FReport, printer()->pageLayout(), file);
         });
}

void TReportPreview::btnQuickExportClick() {
  Export(QStringLiteral("Quick Export"), QStringLiteral("csv"),
         QStringLiteral("Comma-Separated Values (*.csv)"),
         [this](const QString& file) { QuickExportReport(FReport, file); });
}
