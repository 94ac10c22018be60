#pragma once
// The server sessions viewer: the sessions open on the database server, refreshed every five
// seconds. It keeps a database session of its own, to this computer's own address, opened once
// the window shows and closed when it closes. Shown modally.
#include <QDialog>
#include <QTimer>

#include "database/DatabaseSession.h"

class QLabel;
class QPushButton;
class QTableWidget;

class ProductDatabase;

class ServerSessionsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ServerSessionsDialog(ProductDatabase& database, QWidget* parent = nullptr);
  ~ServerSessionsDialog() override;

  void done(int result) override;  // every way of closing ends in onClosed

 protected:
  bool event(QEvent* event) override;

 private slots:
  void refreshSessions();

 private:
  ProductDatabase& m_database;
  void initialise();
  void onClosed();
  bool connectToDatabase();
  void disconnectFromDatabase();
  void loadSessions();
  void fillGrid();
  void showHelp();

  DatabaseSession m_session;
  QTableWidget* m_sessionsTable = nullptr;
  QLabel* m_sessionCountLabel = nullptr;
  QPushButton* m_helpButton = nullptr;
  QTimer* m_refreshTimer = nullptr;
  bool m_painted = false;
};
