#include "diagnostics/SQLPerformanceLogDialog.h"

#include <QGridLayout>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <exception>
#include <optional>

#include "common/LocaleTime.h"
#include "database/DatabaseConnect.h"
#include "database/ServerQuery.h"
#include "diagnostics/DiagnosticsGrid.h"
#include "diagnostics/ReportPreview.h"
#include "widgets/DatabaseTask.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ModalDialog.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"
#include "widgets/ScreenCursor.h"
#include "widgets/UpdatesSuspended.h"
#include "widgets/WindowPlacement.h"

namespace {

constexpr int kStartDelay = 1000;  // milliseconds: the window is painted before the load
constexpr int kWidth = 850;
constexpr int kHeight = 460;

enum Column { colExecutedOn, colUser, colProcess, colExecutionTime, colRowsAffected };

// Left to right; the report's variables carry the column names.
constexpr GridColumn kColumns[] = {{"ExecutedOn", "Executed On", 150},
                                   {"User", "User", 120},
                                   {"Process", "Process", 200},
                                   {"ExecutionTime", "Execution Time", 120},
                                   {"RowsAffected", "Rows Affected", 120}};

const QString kUnableToConnect = QStringLiteral("Unable to connect to Ringlark Server.");

// The user's short date and long time, in local time.
QString DateTimeText(const QDateTime& moment) {
  if (!moment.isValid()) return {};
  const QDateTime local = moment.toLocalTime();
  return QLocale().toString(local.date(), QLocale::ShortFormat) + u' ' +
         FormatLongTime(local.time());
}

// The shortest text that reads back as the same number.
QString FloatText(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

SQLPerformanceLogDialog::SQLPerformanceLogDialog(const QString& serverIPAddress, QWidget* parent)
    : QDialog(parent), m_serverIPAddress(serverIPAddress) {
  setWindowTitle(QStringLiteral("View SQL Performance Log"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kWidth, kHeight);
  CentreOnMainWindow(this);

  grdLog = CreateDiagnosticsGrid(this, QStringLiteral("grdLog"), kColumns,
                                 QStringLiteral("No log information available."));
  grdLog->setWordWrap(false);
  btnPrint = NewNamed<QPushButton>("btnPrint", QStringLiteral("Print"), this);
  btnClose = NewNamed<QPushButton>("btnClose", QStringLiteral("Close"), this);
  tmrStart = NewNamed<QTimer>("tmrStart", this);
  tmrStart->setInterval(kStartDelay);

  auto* layout = new QGridLayout(this);
  layout->addWidget(grdLog, 0, 0, 3, 1);
  layout->addWidget(btnPrint, 0, 1);
  layout->addWidget(btnClose, 1, 1);
  layout->setRowStretch(2, 1);

  dbSQLLog.OnGetValue = [this](const QString& VarName, QVariant& Value) {
    dbSQLLogGetValue(VarName, Value);
  };
  connect(tmrStart, &QTimer::timeout, this,
          Reported(this, &SQLPerformanceLogDialog::tmrStartTimer));
  connect(btnPrint, &QPushButton::clicked, this,
          Reported(this, &SQLPerformanceLogDialog::btnPrintClick));
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects too
}

void SQLPerformanceLogDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_shown) return;  // loaded once per opening
  m_shown = true;
  FormShow();
}

void SQLPerformanceLogDialog::FormShow() {
  tmrStart->start();
}

void SQLPerformanceLogDialog::tmrStartTimer() {
  tmrStart->stop();
  LoadLog();
}

// The session is closed and the cursor restored before any message shows.
void SQLPerformanceLogDialog::LoadLog() {
  bool connected = false;
  std::optional<QString> failure;
  {
    // The query opens the database itself.
    DatabaseTask task(m_session, [this] { ConnectSession(m_session, m_serverIPAddress, false); });
    connected = task.Connected();
    if (connected) failure = FillGridFromServer();
  }
  if (!connected) ShowError(kUnableToConnect);
  if (failure) ShowError(QStringLiteral("Unable to connect to Ringlark Server: ") + *failure);
}

// The server's message when the log could not be read.
std::optional<QString> SQLPerformanceLogDialog::FillGridFromServer() {
  HourglassScope hourglass;
  try {
    ServerQuery query(m_session, ServerInterface::qryLoadSQLPerformanceLog());
    query.Open();
    FillGrid(query);
    return std::nullopt;
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
}

// One update of the grid: rows filled before an error stay, the rest stay empty.
void SQLPerformanceLogDialog::FillGrid(ServerQuery& query) {
  UpdatesSuspended suspended(grdLog);
  grdLog->setRowCount(query.RecordCount());
  for (int row = 0; query.Next(); ++row) {
    const QString texts[] = {DateTimeText(query.AsDateTime("ExecutedOn")), query.AsString("User"),
                             query.AsString("Process"), FloatText(query.AsFloat("ExecutionTime")),
                             QString::number(query.AsInteger("RowsAffected"))};
    for (int column = colExecutedOn; column <= colRowsAffected; ++column)
      grdLog->setItem(row, column, new QTableWidgetItem(texts[column]));
  }
  // One line per row: the date and time are never broken, whatever the locale's long form.
  const QAbstractItemView* view = grdLog;  // QTableView hides the measure it inherits
  grdLog->setColumnWidth(colExecutedOn, std::max(kColumns[colExecutedOn].width,
                                                 view->sizeHintForColumn(colExecutedOn)));
}

void SQLPerformanceLogDialog::btnPrintClick() {
  dbSQLLog.RangeEndCount = grdLog->rowCount();
  ShowModalDialog<ReportPreview>(m_report);
}

// The report's variables are the grid's texts of the row being printed.
void SQLPerformanceLogDialog::dbSQLLogGetValue(const QString& VarName, QVariant& Value) {
  for (int column = colExecutedOn; column <= colRowsAffected; ++column) {
    if (VarName != QLatin1String(kColumns[column].column)) continue;
    const QTableWidgetItem* cell = grdLog->item(dbSQLLog.RecNo(), column);
    Value = cell ? cell->text() : QString();
    return;
  }
}
