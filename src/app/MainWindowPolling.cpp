// The two-second status poll: each tick checks the eight services on this thread, from one
// process snapshot, and shows what it found on their pages and the Home page.
#include <QLabel>

#include "app/MainWindow.h"
#include "app/ServerAddressBar.h"
#include "app/ServicePage.h"
#include "app/ServiceTable.h"
#include "services/ServiceManagement.h"
#include "services/ServiceManagementQt.h"
#include "system/SystemRoutines.h"
#include "widgets/GlyphLabel.h"
#include "widgets/ScreenCursor.h"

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
  for (Service row : kServices) showCheck(row, m_poller.check(row));
  if (const Service* service = serviceOfPage(m_currentItem)) showRecoveryLine(*service);
  emit statusesChecked();
  setNormalCursor();
}

void MainWindow::showCheck(Service row, const ServiceCheck& check) {
  m_servicePages[row]->showState(check.state, m_poller.isInstalled(row), check.reason);
  m_overviewLabels[row]->setGlyph(glyphOf(check.state));
  const QString caption = serviceRow(row).homeCaption;
  const char* pending = pendingName(check.state);
  m_overviewLabels[row]->setCaption(
      pending ? QStringLiteral("%1 (%2)").arg(caption, QLatin1String(pending)) : caption);
  if (check.state != RowState::Unknown && m_poller.observeEnd(row, check.state, m_serverFolder))
    emit serviceEnded(row);
  emit rowStateChecked(row, check.state);
}

void MainWindow::showRecoveryLine(Service row) {
  m_servicePages[row]->showRecovery(m_poller.status(row), m_poller.lastEnd(row), now());
}

void MainWindow::updateVersionLabels() {
  for (Service row : kVersionLabelOrder) {
    const QString executable = serviceRow(row).executable;
    const QString version =
        fileExists(executable) ? getFileVersion(executable) : QStringLiteral("n/a");
    m_versionLabels[row]->setText(version);
    // A name of its own hides a label's text from a screen reader: the name carries it.
    m_versionLabels[row]->setAccessibleName(
        QStringLiteral("%1 version %2").arg(serviceRow(row).homeCaption, version));
  }
}
