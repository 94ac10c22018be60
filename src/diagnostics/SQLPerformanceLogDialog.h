#pragma once
// The SQL performance log viewer: the statements the database server logged, loaded once a
// second after the window shows (on a thread of their own, in batches), and printed as a report
// from a print preview. The load keeps a database session of its own to the server address it is
// given, open only while loading.
// Shown modally by the server settings dialog.
#include <QDialog>
#include <QString>
#include <QTimer>
#include <exception>
#include <memory>
#include <vector>

#include "database/DatabaseSession.h"
#include "diagnostics/ReportUserDataSet.h"
#include "diagnostics/SQLPerformanceLogReport.h"

class QPushButton;
class QTableWidget;
class RowLoader;
struct LoggedStatement;

class SQLPerformanceLogDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SQLPerformanceLogDialog(const QString& serverIPAddress, QWidget* parent = nullptr);
  ~SQLPerformanceLogDialog() override;
  bool isLoading() const { return m_loader != nullptr; }

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void loadAfterShow();

 private:
  void prepareOnShow();
  void loadLog();
  void rowsArrived(const std::vector<LoggedStatement>& rows);
  void loadingDone(std::exception_ptr error);
  void stopLoading();
  void printLog();
  void dbSQLLogGetValue(const QString& name, QVariant& value);

  QString m_serverIPAddress;
  bool m_shown = false;
  DatabaseSession m_session;            // the settings of the loader's session
  std::unique_ptr<RowLoader> m_loader;  // while the log arrives
  bool m_rowsReplaced = false;          // by the log arriving
  ReportUserDataSet dbSQLLog;
  SQLPerformanceLogReport m_report{dbSQLLog};
  QTableWidget* m_logTable = nullptr;
  QPushButton* m_printButton = nullptr;
  QPushButton* m_closeButton = nullptr;
  QTimer* m_startTimer = nullptr;
};
