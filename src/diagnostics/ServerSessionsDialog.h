#pragma once
// The server sessions viewer: the sessions open on the database server, refreshed every five
// seconds. It keeps a database session of its own, to this computer's own address, opened when
// the window is created and closed when it closes. Shown modally.
#include <QDialog>
#include <QTimer>

#include "database/DatabaseSession.h"

class QLabel;
class QPushButton;
class QTableWidget;

class ServerSessionsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ServerSessionsDialog(QWidget* parent = nullptr);
  ~ServerSessionsDialog() override;

  void done(int result) override;  // every way of closing ends in FormClose

 private slots:
  void RefreshTimerTimer();

 private:
  void FormCreate();
  void FormClose();
  bool ConnectToDatabase();
  void DisconnectFromDatabase();
  void LoadSessions();
  void btnHelpClick();

  DatabaseSession m_session;
  QTableWidget* grdSessions = nullptr;
  QLabel* lblSessionCount = nullptr;
  QPushButton* btnHelp = nullptr;
  QTimer* RefreshTimer = nullptr;
};
