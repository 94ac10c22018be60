#include "diagnostics/ReportProgress.h"

#include <QCoreApplication>

#include "diagnostics/SQLPerformanceLogReport.h"

namespace {

constexpr int kTurnMs = 30;        // painting between two turns of the event loop
constexpr int kShowAfterMs = 500;  // a short printing shows no box

}  // namespace

ReportProgress::ReportProgress(QWidget* owner, const QString& label, int rows)
    : m_box(label, QStringLiteral("Cancel"), 0, rows, owner) {
  m_box.setObjectName(QStringLiteral("ReportProgress"));
  m_box.setWindowTitle(SQLPerformanceLogReport::title());
  m_box.setWindowModality(Qt::ApplicationModal);
  m_box.setMinimumDuration(kShowAfterMs);
  m_box.setAutoClose(false);
  m_box.setAutoReset(false);
  m_box.setValue(0);  // starts the box's clock
  m_sinceTurn.start();
}

// Until the box is up, nothing else may be started or closed: the user's input waits, timers
// and paints go on.
bool ReportProgress::advance(int rowsDone) {
  if (m_sinceTurn.elapsed() < kTurnMs) return true;
  m_box.setValue(rowsDone);
  QCoreApplication::processEvents(m_box.isVisible() ? QEventLoop::AllEvents
                                                    : QEventLoop::ExcludeUserInputEvents);
  m_sinceTurn.restart();
  return !m_box.wasCanceled();
}
