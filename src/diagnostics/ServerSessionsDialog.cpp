#include "diagnostics/ServerSessionsDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "common/CommonMethods.h"
#include "common/Globals.h"
#include "database/DatabaseConnect.h"
#include "database/ProductDatabase.h"
#include "database/ServerQuery.h"
#include "diagnostics/DiagnosticsGrid.h"
#include "widgets/DatabaseConnectBox.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"
#include "widgets/WindowPlacement.h"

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

ServerSessionsDialog::ServerSessionsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Server Sessions"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kWidth, kHeight);
  CentreOnMainWindow(this);

  grdSessions = CreateDiagnosticsGrid(this, QStringLiteral("grdSessions"), kColumns,
                                      QStringLiteral("There are no sessions."));

  lblSessionCount = NewNamed<QLabel>("lblSessionCount", QStringLiteral("Session Count: 0"), this);
  btnHelp = NewNamed<QPushButton>("btnHelp", QStringLiteral("Help"), this);
  btnHelp->setAutoDefault(false);  // Enter in the list must not open Help
  RefreshTimer = NewNamed<QTimer>("RefreshTimer", this);
  RefreshTimer->setInterval(kRefreshInterval);

  auto* layout = new QGridLayout(this);
  layout->addWidget(grdSessions, 0, 0, 1, 2);
  layout->addWidget(lblSessionCount, 1, 0);
  layout->addWidget(btnHelp, 1, 1, Qt::AlignRight);

  connect(RefreshTimer, &QTimer::timeout, this,
          Reported(this, &ServerSessionsDialog::RefreshTimerTimer));
  connect(btnHelp, &QPushButton::clicked, this,
          Reported(this, &ServerSessionsDialog::btnHelpClick));
  FormCreate();
}

ServerSessionsDialog::~ServerSessionsDialog() {
  FormClose();
}

void ServerSessionsDialog::FormCreate() {
  if (!ConnectToDatabase()) return;
  LoadSessions();
  RefreshTimer->start();
}

void ServerSessionsDialog::done(int result) {
  FormClose();
  QDialog::done(result);
}

void ServerSessionsDialog::FormClose() {
  RefreshTimer->stop();
  DisconnectFromDatabase();
}

void ServerSessionsDialog::RefreshTimerTimer() {
  LoadSessions();
}

// The server's address as the other database windows use it: the main window's choice (the
// override address when one is set), else this computer's detected address. The detected address
// alone missed a server that listens on the override address of a computer with several.
bool ServerSessionsDialog::ConnectToDatabase() {
  const QString chosen = dmMain ? dmMain->ServerIPAddress().trimmed() : QString();
  const QString address = chosen.isEmpty() ? GetLocalIPAddress() : chosen;
  return ConnectShowingErrors([this, address] { ConnectSession(m_session, address); });
}

void ServerSessionsDialog::DisconnectFromDatabase() {
  m_session.Close();
}

// Rebuilds the grid from nothing; an error leaves it as far as it was filled.
void ServerSessionsDialog::LoadSessions() {
  grdSessions->setRowCount(0);
  ServerQuery query(m_session, ServerInterface::spGetServerSessions());
  query.Open();
  grdSessions->setRowCount(query.RecordCount());
  for (int row = 0; query.Next(); ++row) {
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
      grdSessions->setItem(row, i, new QTableWidgetItem(query.AsString(kColumns[i].column)));
    }
  }
  lblSessionCount->setText(QStringLiteral("Session Count: %1").arg(grdSessions->rowCount()));
}

void ServerSessionsDialog::btnHelpClick() {
  ShowHelpTopic(QStringLiteral("Sessions"));
}
