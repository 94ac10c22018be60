#include "diagnostics/ServerSessionsDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <utility>

#include "database/DatabaseConnect.h"
#include "database/ProductDatabase.h"
#include "database/ServerQuery.h"
#include "diagnostics/DiagnosticsGrid.h"
#include "system/HelpTopic.h"
#include "system/SystemRoutines.h"
#include "widgets/DatabaseConnectBox.h"
#include "widgets/NamedWidget.h"
#include "widgets/RefreshKey.h"
#include "widgets/Reported.h"

namespace {

constexpr int kRefreshInterval = 5000;  // milliseconds
constexpr int kWidth = 720;
constexpr int kHeight = 420;

// Left to right.
constexpr GridColumn kColumns[] = {{"SessionID", "Session ID", 0},
                                   {"User", "User", 140},
                                   {"IPAddress", "IP Address", 100},
                                   {"Process", "Process", 160},
                                   {"LastConnected", "Last Connected", 180}};

}  // namespace

ServerSessionsDialog::ServerSessionsDialog(ProductDatabase& database, QWidget* parent)
    : QDialog(parent), m_database(database) {
  setWindowTitle(QStringLiteral("Server Sessions"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kWidth, kHeight);

  m_sessionsTable = createDiagnosticsGrid(this, QStringLiteral("grdSessions"), kColumns,
                                          QStringLiteral("There are no sessions."));

  m_sessionCountLabel =
      newNamed<QLabel>("lblSessionCount", QStringLiteral("Session Count: 0"), this);
  m_helpButton = newNamed<QPushButton>("btnHelp", QStringLiteral("Help"), this);
  m_helpButton->setAutoDefault(false);  // Enter in the list must not open Help
  m_refreshTimer = newNamed<QTimer>("RefreshTimer", this);
  m_refreshTimer->setInterval(kRefreshInterval);

  auto* layout = new QGridLayout(this);
  layout->addWidget(m_sessionsTable, 0, 0, 1, 2);
  layout->addWidget(m_sessionCountLabel, 1, 0);
  layout->addWidget(m_helpButton, 1, 1, Qt::AlignRight);

  connect(m_refreshTimer, &QTimer::timeout, this,
          reported(this, &ServerSessionsDialog::refreshSessions));
  connect(m_helpButton, &QPushButton::clicked, this,
          reported(this, &ServerSessionsDialog::showHelp));
  // At once rather than at the next tick; not before the connect, which starts the ticks.
  addRefreshKey(this, reported(this, [this] {
                  if (m_refreshTimer->isActive()) refreshSessions();
                }));
}

ServerSessionsDialog::~ServerSessionsDialog() {
  onClosed();
}

// The connect may wait for a server that does not answer: it starts once the window has been
// painted (from the event loop, after the paint reached the screen). Shown is not enough: the
// window system may not have drawn it yet, and it would stay blank while the connect waits.
bool ServerSessionsDialog::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::Paint && !std::exchange(m_painted, true))
    QTimer::singleShot(0, this, reported(this, &ServerSessionsDialog::initialise));
  return handled;
}

void ServerSessionsDialog::initialise() {
  if (!isVisible() || !connectToDatabase()) return;
  loadSessions();
  m_refreshTimer->start();
}

void ServerSessionsDialog::done(int result) {
  onClosed();
  QDialog::done(result);
}

void ServerSessionsDialog::onClosed() {
  m_refreshTimer->stop();
  disconnectFromDatabase();
}

void ServerSessionsDialog::refreshSessions() {
  loadSessions();
}

// The server's address as the other database windows use it: the main window's choice (the
// override address when one is set), else this computer's detected address. The detected address
// alone missed a server that listens on the override address of a computer with several.
bool ServerSessionsDialog::connectToDatabase() {
  const QString chosen = m_database.serverIPAddress().trimmed();
  const QString address = chosen.isEmpty() ? getLocalIPAddress() : chosen;
  return connectShowingErrors([this, address] { connectSession(m_session, address); });
}

void ServerSessionsDialog::disconnectFromDatabase() {
  m_session.close();
}

// Rebuilds the grid from nothing; an error leaves it as far as it was filled.
void ServerSessionsDialog::loadSessions() {
  m_sessionsTable->setRowCount(0);
  sayingWhatWasNotDone(QStringLiteral("The sessions were not listed"), [this] { fillGrid(); });
  m_sessionCountLabel->setText(
      QStringLiteral("Session Count: %1").arg(m_sessionsTable->rowCount()));
}

void ServerSessionsDialog::fillGrid() {
  ServerQuery query(m_session, ServerInterface::getServerSessions());
  query.open();
  m_sessionsTable->setRowCount(query.recordCount());
  for (int row = 0; query.next(); ++row) {
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
      m_sessionsTable->setItem(row, i, new QTableWidgetItem(query.asString(kColumns[i].column)));
    }
  }
}

void ServerSessionsDialog::showHelp() {
  showHelpTopic(QStringLiteral("Sessions"));
}
