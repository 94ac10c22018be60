// The two-second status poll: each tick the poller gathers one snapshot of the eight services,
// and the window draws it on their pages and the Home page.
#include <QLabel>

#include "app/MainWindow.h"
#include "app/ServerAddressBar.h"
#include "app/ServicePage.h"
#include "app/ServiceTable.h"
#include "widgets/GlyphLabel.h"
#include "widgets/ScreenCursor.h"

// The checks are quick (one open of the service manager and one walk of the processes), so
// they run here: handing them to threads that wait for this one cost more than the checks.
void MainWindow::pollServices() {
  const PollSnapshot& snapshot = m_poller.poll(m_serverFolder);
  for (Service row : kServices) drawRow(row, snapshot.services[row]);
  if (const Service* service = serviceOfPage(m_currentItem)) showRecoveryLine(*service);
  emit polled(snapshot);
  setNormalCursor();
  drawVersions(snapshot);
  if (m_startup) {
    m_startup = false;
    m_addressBar->showAddress();
  }
}

void MainWindow::drawRow(Service row, const ServiceSnapshot& found) {
  m_servicePages[row]->showState(found.state, found.status.has_value(), found.reason);
  m_overviewLabels[row]->setGlyph(glyphOf(found.state));
  const QString caption = serviceRow(row).homeCaption;
  const char* pending = pendingName(found.state);
  m_overviewLabels[row]->setCaption(
      pending ? QStringLiteral("%1 (%2)").arg(caption, QLatin1String(pending)) : caption);
}

void MainWindow::showRecoveryLine(Service row) {
  const ServiceSnapshot& found = m_poller.snapshot().services[row];
  m_servicePages[row]->showRecovery(found.status, found.settings, found.lastEnd, now());
}

void MainWindow::drawVersions(const PollSnapshot& snapshot) {
  for (Service row : kVersionLabelOrder) {
    const QString& version = snapshot.versions[row];
    m_versionLabels[row]->setText(version);
    // A name of its own hides a label's text from a screen reader: the name carries it.
    m_versionLabels[row]->setAccessibleName(
        QStringLiteral("%1 version %2").arg(serviceRow(row).homeCaption, version));
  }
}
