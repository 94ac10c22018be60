// The two-second status poll: each tick checks the eight rows on this thread, from one process
// snapshot.
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/DashboardRows.h"
#include "app/MainWindow.h"
#include "app/RowState.h"
#include "common/CommonMethods.h"
#include "services/ServiceCatalogue.h"
#include "services/ServiceManagement.h"
#include "services/ServiceManagementQt.h"
#include "widgets/GlyphLabel.h"
#include "widgets/Glyphs.h"
#include "widgets/ScreenCursor.h"

namespace {
struct StateLook {
  const char* caption;
  int glyph;
  QColor colour;
  bool install, start, stop, uninstall;
};

// For the three states a check can find (not Unknown).
const StateLook& LookOf(RowState state) {
  static const StateLook looks[] = {
      {"Service is installed and running.", glyphRunning, QColor(0, 128, 0), false, false, true,
       false},
      {"Service is installed but NOT running.", glyphStopped, QColor(255, 0, 0), false, true, false,
       true},
      {"Service is NOT installed.", glyphNotInstalled, QColor(102, 102, 102), true, false, false,
       false},
  };
  return looks[int(state)];
}
}  // namespace

void MainWindow::ServiceTimerTimer() {
  UpdateServiceStatuses();
  UpdateVersionLabels();
  if (m_startup) {
    m_startup = false;
    ShowServerIPAddress();
  }
}

// The checks are quick (the service manager and one walk of the processes), so they run here:
// handing them to threads that wait for this one cost more than the checks themselves.
void MainWindow::UpdateServiceStatuses() {
  const ProcessSnapshotScope snapshot;
  for (int row = 0; row < 8; ++row) CheckServiceStatus(row);
  if (m_currentItem > 0) ShowRecoveryLine(m_currentItem - 1);
  emit StatusesChecked();
  SetNormalCursor();
}

void MainWindow::CheckServiceStatus(int row) {
  const ServiceRow& service = kServiceCatalogue[std::size_t(row)];
  auto& controls = m_rows[std::size_t(row)];
  try {
    const auto& status = m_statuses[std::size_t(row)] = InstalledServiceStatus(service.serviceName);
    const bool running = IsProcessRunning(service.processImage);
    const RowState state = running  ? RowState::Running
                           : status ? RowState::Stopped
                                    : RowState::NotInstalled;
    const StateLook& look = LookOf(state);
    controls.lblStatus->setCaption(look.caption);
    controls.lblStatus->setGlyph(look.glyph);
    controls.lblStatus->setCaptionColor(look.colour);
    controls.btnInstall->setEnabled(look.install);
    controls.btnStart->setEnabled(look.start);
    controls.btnStop->setEnabled(look.stop);
    controls.btnUninstall->setEnabled(look.uninstall);
    controls.lblOverview->setGlyph(look.glyph);
    controls.btnRecovery->setEnabled(status.has_value());
    m_running[std::size_t(row)] = running;
    ObserveEnd(row, state, status);
    emit RowStateChecked(row, state);
  } catch (const std::exception& error) {
    ShowStatusUnknown(row, QString::fromUtf8(error.what()));
  } catch (...) {
    ShowStatusUnknown(row, QString());
  }
}

// A check that fails must not leave a dead service showing "Running": the row says that its state
// is unknown and why, offers no action, and the next tick tries again.
void MainWindow::ShowStatusUnknown(int row, const QString& reason) {
  auto& controls = m_rows[std::size_t(row)];
  const QString oneLine = reason.simplified();
  controls.lblStatus->setCaption(oneLine.isEmpty()
                                     ? QStringLiteral("Service status unknown.")
                                     : QStringLiteral("Service status unknown: %1").arg(oneLine));
  controls.lblStatus->setGlyph(glyphNotInstalled);
  controls.lblStatus->setCaptionColor(QColor(102, 102, 102));
  for (QPushButton* button : {controls.btnInstall, controls.btnStart, controls.btnStop,
                              controls.btnUninstall, controls.btnRecovery})
    button->setEnabled(false);
  controls.lblOverview->setGlyph(glyphNotInstalled);
  m_running[std::size_t(row)] = false;
  emit RowStateChecked(row, RowState::Unknown);
}

void MainWindow::UpdateVersionLabels() {
  for (int row : kVersionLabelOrder) {
    const QString executable = kServiceCatalogue[std::size_t(row)].executable;
    m_rows[std::size_t(row)].lblVersion->setText(FileExists(executable) ? GetFileVersion(executable)
                                                                        : QStringLiteral("n/a"));
  }
}
