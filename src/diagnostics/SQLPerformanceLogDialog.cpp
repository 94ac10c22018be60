#include "diagnostics/SQLPerformanceLogDialog.h"

#include <QGridLayout>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <exception>
#include <optional>

#include "database/DatabaseConnect.h"
#include "database/ServerQuery.h"
#include "diagnostics/DiagnosticsGrid.h"
#include "diagnostics/ReportPreview.h"
#include "system/LocaleTime.h"
#include "widgets/DatabaseTask.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ModalDialog.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"
#include "widgets/ScreenCursor.h"
#include "widgets/UpdatesSuspended.h"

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
QString dateTimeText(const QDateTime& moment) {
  if (!moment.isValid()) return {};
  const QDateTime local = moment.toLocalTime();
  return QLocale().toString(local.date(), QLocale::ShortFormat) + u' ' +
         formatLongTime(local.time());
}

// The shortest text that reads back as the same number.
QString floatText(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

SQLPerformanceLogDialog::SQLPerformanceLogDialog(const QString& serverIPAddress, QWidget* parent)
    : QDialog(parent), m_serverIPAddress(serverIPAddress) {
  setWindowTitle(QStringLiteral("View SQL Performance Log"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kWidth, kHeight);

  m_logTable = createDiagnosticsGrid(this, QStringLiteral("grdLog"), kColumns,
                                     QStringLiteral("No log information available."));
  m_logTable->setWordWrap(false);
  m_printButton = newNamed<QPushButton>("btnPrint", QStringLiteral("Print"), this);
  m_closeButton = newNamed<QPushButton>("btnClose", QStringLiteral("Close"), this);
  m_startTimer = newNamed<QTimer>("tmrStart", this);
  m_startTimer->setInterval(kStartDelay);

  auto* layout = new QGridLayout(this);
  layout->addWidget(m_logTable, 0, 0, 3, 1);
  layout->addWidget(m_printButton, 0, 1);
  layout->addWidget(m_closeButton, 1, 1);
  layout->setRowStretch(2, 1);

  dbSQLLog.OnGetValue = [this](const QString& VarName, QVariant& Value) {
    dbSQLLogGetValue(VarName, Value);
  };
  connect(m_startTimer, &QTimer::timeout, this,
          reported(this, &SQLPerformanceLogDialog::loadAfterShow));
  connect(m_printButton, &QPushButton::clicked, this,
          reported(this, &SQLPerformanceLogDialog::printLog));
  connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects too
}

void SQLPerformanceLogDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_shown) return;  // loaded once per opening
  m_shown = true;
  prepareOnShow();
}

void SQLPerformanceLogDialog::prepareOnShow() {
  m_startTimer->start();
}

void SQLPerformanceLogDialog::loadAfterShow() {
  m_startTimer->stop();
  loadLog();
}

// The session is closed and the cursor restored before any message shows.
void SQLPerformanceLogDialog::loadLog() {
  bool connected = false;
  std::optional<QString> failure;
  {
    // The query opens the database itself.
    DatabaseTask task(m_session, [this] { connectSession(m_session, m_serverIPAddress, false); });
    connected = task.connected();
    if (connected) failure = fillGridFromServer();
  }
  if (!connected) showError(kUnableToConnect);
  if (failure) showError(QStringLiteral("Unable to connect to Ringlark Server: ") + *failure);
}

// The server's message when the log could not be read.
std::optional<QString> SQLPerformanceLogDialog::fillGridFromServer() {
  HourglassScope hourglass;
  try {
    ServerQuery query(m_session, ServerInterface::qryLoadSQLPerformanceLog());
    query.open();
    fillGrid(query);
    return std::nullopt;
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
}

// One update of the grid: rows filled before an error stay, the rest stay empty.
void SQLPerformanceLogDialog::fillGrid(ServerQuery& query) {
  UpdatesSuspended suspended(m_logTable);
  m_logTable->setRowCount(query.recordCount());
  for (int row = 0; query.next(); ++row) {
    const QString texts[] = {dateTimeText(query.asDateTime("ExecutedOn")), query.asString("User"),
                             query.asString("Process"), floatText(query.asFloat("ExecutionTime")),
                             QString::number(query.asInteger("RowsAffected"))};
    for (int column = colExecutedOn; column <= colRowsAffected; ++column)
      m_logTable->setItem(row, column, new QTableWidgetItem(texts[column]));
  }
  // One line per row: the date and time are never broken, whatever the locale's long form.
  const QAbstractItemView* view = m_logTable;  // QTableView hides the measure it inherits
  m_logTable->setColumnWidth(colExecutedOn, std::max(kColumns[colExecutedOn].width,
                                                     view->sizeHintForColumn(colExecutedOn)));
}

void SQLPerformanceLogDialog::printLog() {
  dbSQLLog.RangeEndCount = m_logTable->rowCount();
  showModalDialog<ReportPreview>(m_report);
}

// The report's variables are the grid's texts of the row being printed.
void SQLPerformanceLogDialog::dbSQLLogGetValue(const QString& VarName, QVariant& Value) {
  for (int column = colExecutedOn; column <= colRowsAffected; ++column) {
    if (VarName != QLatin1String(kColumns[column].column)) continue;
    const QTableWidgetItem* cell = m_logTable->item(dbSQLLog.recNo(), column);
    Value = cell ? cell->text() : QString();
    return;
  }
}
