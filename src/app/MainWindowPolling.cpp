// The two-second status poll: each tick checks the eight rows on this thread, from one process
// snapshot.
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/MainWindow.h"
#include "app/RowState.h"
#include "app/ServerAddressBar.h"
#include "app/ServiceTable.h"
#include "services/ServiceManagement.h"
#include "services/ServiceManagementQt.h"
#include "system/SystemRoutines.h"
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
const StateLook& lookOf(RowState state) {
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

void MainWindow::pollServices() {
  updateServiceStatuses();
  updateVersionLabels();
  if (m_startup) {
    m_startup = false;
    m_addressBar->showAddress();
  }
}

// The checks are quick (the service manager and one walk of the processes), so they run here:
// handing them to threads that wait for this one cost more than the checks themselves.
void MainWindow::updateServiceStatuses() {
  const ProcessSnapshotScope snapshot;
  for (Service row : kServices) checkServiceStatus(row);
  if (const Service* service = serviceOfPage(m_currentItem)) showRecoveryLine(*service);
  emit statusesChecked();
  setNormalCursor();
}

void MainWindow::checkServiceStatus(Service row) {
  const ServiceRow& service = serviceRow(row);
  auto& controls = m_rows[row];
  try {
    const auto& status = m_statuses[row] = installedServiceStatus(service.serviceName);
    const bool running = isProcessRunning(service.processImage);
    const RowState state = running  ? RowState::Running
                           : status ? RowState::Stopped
                                    : RowState::NotInstalled;
    const StateLook& look = lookOf(state);
    controls.m_statusLabel->setCaption(look.caption);
    controls.m_statusLabel->setGlyph(look.glyph);
    controls.m_statusLabel->setCaptionColor(look.colour);
    controls.m_installButton->setEnabled(look.install);
    controls.m_startButton->setEnabled(look.start);
    controls.m_stopButton->setEnabled(look.stop);
    controls.m_uninstallButton->setEnabled(look.uninstall);
    controls.m_overviewLabel->setGlyph(look.glyph);
    controls.m_recoveryButton->setEnabled(status.has_value());
    m_running[row] = running;
    observeEnd(row, state, status);
    emit rowStateChecked(row, state);
  } catch (const std::exception& error) {
    showStatusUnknown(row, QString::fromUtf8(error.what()));
  } catch (...) {
    showStatusUnknown(row, QString());
  }
}

// A check that fails must not leave a dead service showing "Running": the row says that its state
// is unknown and why, offers no action, and the next tick tries again.
void MainWindow::showStatusUnknown(Service row, const QString& reason) {
  auto& controls = m_rows[row];
  const QString oneLine = reason.simplified();
  controls.m_statusLabel->setCaption(
      oneLine.isEmpty() ? QStringLiteral("Service status unknown.")
                        : QStringLiteral("Service status unknown: %1").arg(oneLine));
  controls.m_statusLabel->setGlyph(glyphNotInstalled);
  controls.m_statusLabel->setCaptionColor(QColor(102, 102, 102));
  for (QPushButton* button :
       {controls.m_installButton, controls.m_startButton, controls.m_stopButton,
        controls.m_uninstallButton, controls.m_recoveryButton})
    button->setEnabled(false);
  controls.m_overviewLabel->setGlyph(glyphNotInstalled);
  m_running[row] = false;
  emit rowStateChecked(row, RowState::Unknown);
}

void MainWindow::updateVersionLabels() {
  for (Service row : kVersionLabelOrder) {
    const QString executable = serviceRow(row).executable;
    m_rows[row].m_versionLabel->setText(fileExists(executable) ? getFileVersion(executable)
                                                               : QStringLiteral("n/a"));
  }
}
