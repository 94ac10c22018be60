#include "diagnostics/SQLPerformanceLogDialog.h"

#include <QGridLayout>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "database/DatabaseConnect.h"
#include "database/LoggedStatements.h"
#include "database/RowLoader.h"
#include "diagnostics/DiagnosticsGrid.h"
#include "diagnostics/ReportPreview.h"
#include "platform/Memory.h"
#include "system/LocaleTime.h"
#include "widgets/DatabaseConnectBox.h"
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

// A log of 200,000 statements leaves much freed memory behind; it goes back to the system now,
// with the grid gone (not after this body, with the other children).
SQLPerformanceLogDialog::~SQLPerformanceLogDialog() {
  stopLoading();
  delete m_logTable;
  platform::returnFreeMemory();
}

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

  dbSQLLog.onGetValue = [this](const QString& name, QVariant& value) {
    dbSQLLogGetValue(name, value);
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

// The window's session takes the connection settings here, closed; the loader connects a
// session of its own with them on its thread, reads the log there and closes it after the last
// row. The hourglass shows until the first rows or the end.
void SQLPerformanceLogDialog::loadLog() {
  stopLoading();
  ConnectionSettings settings;
  if (!connectShowingErrors([&] {
        prepareConnect(m_session, m_serverIPAddress);
        settings = m_session.settings;
      })) {
    showError(kUnableToConnect);
    return;
  }
  m_rowsReplaced = false;
  setHourglassCursor();
  // Reported here: the end lets the loader go, so an error must not travel on through its event.
  m_loader = RowLoader::start<LoggedStatementsReader, LoggedStatement>(
      settings,
      reported(this, [this](const std::vector<LoggedStatement>& rows) { rowsArrived(rows); }),
      reported(this, [this](std::exception_ptr error) { loadingDone(error); }));
}

// One update of the grid for each batch: the rows so far stay when an error ends the load.
void SQLPerformanceLogDialog::rowsArrived(const std::vector<LoggedStatement>& rows) {
  UpdatesSuspended suspended(m_logTable);
  if (!std::exchange(m_rowsReplaced, true)) {
    setNormalCursor();
    m_logTable->setRowCount(0);
  }
  int row = m_logTable->rowCount();
  m_logTable->setRowCount(row + int(rows.size()));
  for (const LoggedStatement& statement : rows) {
    const QString texts[] = {dateTimeText(statement.executedOn), statement.user, statement.process,
                             floatText(statement.executionTime),
                             QString::number(statement.rowsAffected)};
    for (int column = colExecutedOn; column <= colRowsAffected; ++column)
      m_logTable->setItem(row, column, new QTableWidgetItem(texts[column]));
    ++row;
  }
}

// A failed connect shows its box and then the window's own; a server error its reason.
void SQLPerformanceLogDialog::loadingDone(std::exception_ptr error) {
  m_loader.reset();
  setNormalCursor();
  if (!std::exchange(m_rowsReplaced, true)) m_logTable->setRowCount(0);
  // One line per row: the date and time are never broken, whatever the locale's long form.
  const QAbstractItemView* view = m_logTable;  // QTableView hides the measure it inherits
  m_logTable->setColumnWidth(colExecutedOn, std::max(kColumns[colExecutedOn].width,
                                                     view->sizeHintForColumn(colExecutedOn)));
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const DatabaseConnectError&) {
    connectShowingErrors([&] { std::rethrow_exception(error); });
    showError(kUnableToConnect);
  } catch (const std::exception& failure) {
    showError(QStringLiteral("Unable to connect to Ringlark Server: ") +
              QString::fromUtf8(failure.what()));
  }
}

// Gives up a log still arriving; the rows so far stay.
void SQLPerformanceLogDialog::stopLoading() {
  if (!m_loader) return;
  m_loader.reset();
  setNormalCursor();
}

// The preview's pages of a long log take much memory: it goes back once the preview closes.
void SQLPerformanceLogDialog::printLog() {
  dbSQLLog.rangeEndCount = m_logTable->rowCount();
  showModalDialog<ReportPreview>(m_report);
  platform::returnFreeMemory();
}

// The report's variables are the grid's texts of the row being printed.
void SQLPerformanceLogDialog::dbSQLLogGetValue(const QString& name, QVariant& value) {
  for (int column = colExecutedOn; column <= colRowsAffected; ++column) {
    if (name != QLatin1String(kColumns[column].column)) continue;
    const QTableWidgetItem* cell = m_logTable->item(dbSQLLog.recNo(), column);
    value = cell ? cell->text() : QString();
    return;
  }
}
