// Each service page's Recovery: the line beside its button (start type, recovery, how the
// service last ended) and the dialog; and what the poll learns of a service's end.
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "app/MainWindow.h"
#include "app/RecoveryDialog.h"
#include "app/ServiceConfigText.h"
#include "app/ServiceEndText.h"
#include "app/ServiceLogTail.h"
#include "app/ServiceTable.h"
#include "platform/OsError.h"
#include "services/ServiceManagementQt.h"
#include "widgets/ModalDialog.h"

namespace {
// The notice names the last lines of the log; the dialog reads more itself.
constexpr int kNoticeLogLines = 3;

std::wstring serviceNameOf(Service row) {
  return wide(QString::fromLatin1(serviceRow(row).serviceName));
}

// What a read of the service manager gave, or that it gave nothing and its code: a line of the
// page has no room for the system's text (the dialog says it whole).
template <class Read>
QString readText(const QString& what, Read read) {
  try {
    return read();
  } catch (const platform::OsError& error) {
    return QStringLiteral("%1not given (code %2)").arg(what).arg(error.code());
  } catch (const std::exception&) {
    return what + QStringLiteral("not given");
  }
}
}  // namespace

void MainWindow::observeEnd(Service row, RowState state,
                            const std::optional<platform::ServiceStatus>& status) {
  if (!m_ends.observe(row, state, status, now())) return;
  try {
    m_ends.forecast(row, serviceFailureActionsOf(serviceNameOf(row)));
  } catch (const std::exception&) {
    // the notice then says nothing of recovery
  }
  m_ends.setLogTail(row, lastLogLines(m_serverFolder, row, kNoticeLogLines));
  emit serviceEnded(row);
}

// Two lines, each cut to the page's width; the whole text is the tip and what a screen reader
// hears with the button.
void MainWindow::showRecoveryLine(Service row) {
  const auto& controls = m_rows[row];
  const auto& status = m_statuses[row];
  if (!status) {
    controls.m_recoveryLabel->clear();
    controls.m_recoveryLabel->setToolTip(QString());
    return;
  }
  const std::wstring name = serviceNameOf(row);
  const QString start = readText({}, [&] { return startTypeCaption(serviceStartConfigOf(name)); });
  const QString recovery = readText(QStringLiteral("recovery "),
                                    [&] { return recoveryCaption(serviceFailureActionsOf(name)); });
  const QString first = QStringLiteral("Start: %1; %2").arg(start, recovery);
  const auto& end = m_ends.lastEnd(row);
  // The poll's status: the manager keeps the exit of a stopped service.
  const QString second = end ? endSummary(*end, now()) : lastExitSummary(*status);
  const QFontMetrics metrics(controls.m_recoveryLabel->font());
  const int width = controls.m_recoveryLabel->width();
  QString shown = metrics.elidedText(first, Qt::ElideRight, width);
  if (!second.isEmpty()) shown += u'\n' + metrics.elidedText(second, Qt::ElideRight, width);
  controls.m_recoveryLabel->setText(shown);
  const QString caption = serviceRow(row).homeCaption;
  const QString whole =
      second.isEmpty() ? first : first + u'\n' + (end ? endSentence(caption, *end, now()) : second);
  controls.m_recoveryLabel->setToolTip(whole);
  controls.m_recoveryButton->setAccessibleDescription(whole);
}

void MainWindow::editRecovery(Service row) {
  const auto& end = m_ends.lastEnd(row);
  const QString caption = serviceRow(row).homeCaption;
  showModalDialog<RecoveryDialog>(row, m_serverFolder,
                                  end ? endSentence(caption, *end, now()) : QString());
  showRecoveryLine(row);
}
