#pragma once
// The SQL performance log viewer: the statements the database server logged, loaded once a
// second after the window shows, and printed as a report from a print preview. It keeps a
// database session of its own to the server address it is given, open only while loading.
// Shown modally by the server settings dialog.
#include <QDialog>
#include <QString>
#include <QTimer>
#include <optional>

#include "database/DatabaseSession.h"
#include "diagnostics/ReportUserDataSet.h"
#include "diagnostics/SQLPerformanceLogReport.h"

class QPushButton;
class QTableWidget;
class ServerQuery;

class SQLPerformanceLogDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SQLPerformanceLogDialog(const QString& serverIPAddress, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void loadAfterShow();

 private:
  void prepareOnShow();
  std::optional<QString> fillGridFromServer();
  void loadLog();
  void fillGrid(ServerQuery& query);
  void printLog();
  void dbSQLLogGetValue(const QString& VarName, QVariant& Value);

  QString m_serverIPAddress;
  bool m_shown = false;
  DatabaseSession m_session;
  ReportUserDataSet dbSQLLog;
  SQLPerformanceLogReport m_report{dbSQLLog};
  QTableWidget* m_logTable = nullptr;
  QPushButton* m_printButton = nullptr;
  QPushButton* m_closeButton = nullptr;
  QTimer* m_startTimer = nullptr;
};
