#include "courierbay/CourierbayQueueDialog.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "common/Globals.h"
#include "courierbay/MessageQueueModel.h"
#include "database/DatabaseConnect.h"
#include "database/MessageQueueLoader.h"
#include "database/ProductDatabase.h"
#include "platform/Memory.h"
#include "widgets/DatabaseConnectBox.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"
#include "widgets/ScreenCursor.h"
#include "widgets/UpdatesSuspended.h"
#include "widgets/WindowPlacement.h"

namespace {

using enum MessageQueueModel::Column;

constexpr int kClientWidth = 933;
constexpr int kClientHeight = 531;

// Horizontal room a cell's text loses to the cell's margins.
constexpr int kCellMargins = 8;

bool IsConnectError(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const DatabaseConnectError&) {
    return true;
  } catch (...) {
  }
  return false;
}

// Tells cheaply whether a text fits on one line of a column: the advances of Latin-1 characters
// come from a table, and only a text the table cannot settle is shaped and measured.
class LineFit {
 public:
  explicit LineFit(const QFont& font) : m_metrics(font) {
    for (int c = 0; c < int(m_advance.size()); ++c)
      m_advance[std::size_t(c)] = m_metrics.horizontalAdvance(QChar(c));
  }

  bool Fits(QStringView text, int width) const {
    if (text.contains(u'\n')) return false;
    int total = 0;
    for (QChar c : text) {
      if (c.unicode() >= m_advance.size()) return Measured(text, width);
      total += m_advance[c.unicode()];
    }
    return total <= width || Measured(text, width);
  }

 private:
  bool Measured(QStringView text, int width) const {
    return m_metrics.horizontalAdvance(text.toString()) <= width;
  }

  QFontMetrics m_metrics;
  std::array<int, 256> m_advance{};
};

}  // namespace

CourierbayQueueDialog::CourierbayQueueDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Courierbay Message Queue"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientWidth, kClientHeight);
  CentreOnMainWindow(this);

  btnManageQueue = NewNamed<QPushButton>("btnManageQueue", QStringLiteral("Manage Queue"), this);
  CreateMenu();
  CreateGrid();
  btnRefreshQueue = NewNamed<QPushButton>("btnRefreshQueue", QStringLiteral("Refresh"), this);
  btnClose = NewNamed<QPushButton>("btnClose", QStringLiteral("Close"), this);
  btnHelp = NewNamed<QPushButton>("btnHelp", QStringLiteral("Help"), this);

  auto* layout = new QGridLayout(this);
  layout->addWidget(btnManageQueue, 0, 0, Qt::AlignLeft);
  layout->addWidget(grdMessageQueue, 1, 0);
  layout->addWidget(btnRefreshQueue, 2, 0, Qt::AlignLeft);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btnClose);
  buttons->addWidget(btnHelp);
  buttons->addStretch();
  layout->addLayout(buttons, 1, 1);

  connect(btnRefreshQueue, &QPushButton::clicked, this,
          Reported(this, &CourierbayQueueDialog::RefreshQueue));
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this,
          Reported(this, &CourierbayQueueDialog::btnHelpClick));
}

// A queue of 100,000 messages leaves much freed memory behind; it goes back to the system now,
// with the rows and their heights gone.
CourierbayQueueDialog::~CourierbayQueueDialog() {
  StopLoading();
  grdMessageQueue->setModel(nullptr);
  delete m_queue;
  std::vector<bool>().swap(m_rowFitted);
  platform::returnFreeMemory();
}

void CourierbayQueueDialog::CreateMenu() {
  auto* menu = new QMenu(btnManageQueue);
  auto add = [&](const char* name, const QString& text, std::function<void()> handler) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, Reported(this, std::move(handler)));
    return action;
  };
  mniClearQueue =
      add("mniClearQueue", QStringLiteral("Clear Queue..."), [this] { mniClearQueueClick(); });
  menu->addSeparator();
  mniRemoveSelectedMessage =
      add("mniRemoveSelectedMessage", QStringLiteral("Remove Selected Message..."),
          [this] { mniRemoveSelectedMessageClick(); });
  mniRemoveEmails = add("mniRemoveEmails", QStringLiteral("Remove Emails..."), [this] {
    RemoveMessagesOfType(kMessageTypeEmail, QStringLiteral("Are you sure you want to remove all "
                                                           "email messages from the queue?"));
  });
  mniRemoveSMS = add("mniRemoveSMS", QStringLiteral("Remove SMS..."), [this] {
    RemoveMessagesOfType(kMessageTypeSMS, QStringLiteral("Are you sure you want to remove all "
                                                         "SMS messages from the queue?"));
  });
  mniRemovePushover = add("mniRemovePushover", QStringLiteral("Remove Pushover..."), [this] {
    RemoveMessagesOfType(kMessageTypePushover, QStringLiteral("Are you sure you want to remove "
                                                              "all Pushover messages from the "
                                                              "queue?"));
  });
  btnManageQueue->setMenu(menu);
}

void CourierbayQueueDialog::CreateGrid() {
  grdMessageQueue = NewNamed<QTableView>("grdMessageQueue", this);
  m_queue = new MessageQueueModel(grdMessageQueue);
  grdMessageQueue->setModel(m_queue);
  grdMessageQueue->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdMessageQueue->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdMessageQueue->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grdMessageQueue->setShowGrid(true);
  grdMessageQueue->setWordWrap(true);
  grdMessageQueue->verticalHeader()->hide();
  // Rows keep the normal height unless their text needs more (FitRowHeights): the view never
  // measures rows itself.
  grdMessageQueue->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grdMessageQueue->setColumnWidth(colMessageID, 90);
  grdMessageQueue->setColumnWidth(colMessageType, 110);
  grdMessageQueue->setColumnWidth(colSubject, 200);
  grdMessageQueue->setColumnWidth(colAddresses, 335);
  grdMessageQueue->setColumnHidden(colAutoForwardID, true);
  // The columns fit the grid, with or without its vertical scroll bar: Addresses gives and takes
  // the room, Method keeps the width of its longest word.
  QHeaderView* header = grdMessageQueue->horizontalHeader();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(colAddresses, QHeaderView::Stretch);
  header->setSectionResizeMode(colMethod, QHeaderView::Fixed);
  grdMessageQueue->setColumnWidth(
      colMethod, grdMessageQueue->fontMetrics().horizontalAdvance(QStringLiteral("Pushover")) +
                     2 * kCellMargins);
  grdMessageQueue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(grdMessageQueue->verticalScrollBar(), &QScrollBar::valueChanged, this,
          Reported(this, &CourierbayQueueDialog::FitVisibleRows));
  connect(header, &QHeaderView::sectionResized, this, [this](int column) {
    if (column == colSubject || column == colAddresses) RefitRows();
  });
}

void CourierbayQueueDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_shown) return;
  m_shown = true;
  // From the event loop, so that the window is on screen before any connection error shows.
  QTimer::singleShot(0, this, Reported(this, &CourierbayQueueDialog::RefreshQueue));
}

// The data module's session takes the connection settings here, closed (the count and the
// removals reopen it); the loader connects a session of its own with them on its thread, reads the
// rows there and closes it after the last. The hourglass shows until the first rows or the end.
// A failed connect keeps the rows shown, and so does a server error before the first row.
void CourierbayQueueDialog::RefreshQueue() {
  StopLoading();
  ConnectionSettings settings;
  if (!ConnectShowingErrors([&] { settings = dmMain->PrepareMessageQueueSession(); })) return;
  m_rowsReplaced = false;
  SetHourglassCursor();
  m_loader = std::make_unique<MessageQueueLoader>(
      settings, [this](const std::vector<QueuedMessage>& messages) { BatchArrived(messages); },
      [this](std::exception_ptr error) { LoadingDone(error); });
}

void CourierbayQueueDialog::BatchArrived(const std::vector<QueuedMessage>& messages) {
  UpdatesSuspended suspended(grdMessageQueue);
  if (!std::exchange(m_rowsReplaced, true)) {
    SetNormalCursor();
    m_queue->Clear();
    m_rowFitted.clear();
  }
  m_queue->Append(messages);
  m_rowFitted.resize(std::size_t(m_queue->rowCount()), false);
  FitVisibleRows();
}

// A failed connect shows its box here; a server error goes on to the top-level report.
void CourierbayQueueDialog::LoadingDone(std::exception_ptr error) {
  m_loader.reset();
  SetNormalCursor();
  if (IsConnectError(error)) {
    ConnectShowingErrors([&] { std::rethrow_exception(error); });
    return;
  }
  if (error) std::rethrow_exception(error);
  if (!std::exchange(m_rowsReplaced, true)) {
    m_queue->Clear();
    m_rowFitted.clear();
  }
}

// Gives up a queue still arriving; the rows so far stay.
void CourierbayQueueDialog::StopLoading() {
  if (!m_loader) return;
  m_loader.reset();
  SetNormalCursor();
}

// Rows are fitted as they come into view, so that a long queue costs only the rows seen.
void CourierbayQueueDialog::FitVisibleRows() {
  const int bottom = grdMessageQueue->viewport()->height();
  for (int row = std::max(grdMessageQueue->rowAt(0), 0); row < m_queue->rowCount(); ++row) {
    if (grdMessageQueue->rowViewportPosition(row) >= bottom) break;
    if (!m_rowFitted[std::size_t(row)]) {
      m_rowFitted[std::size_t(row)] = true;
      FitRowHeight(row);
    }
  }
}

// The columns' widths changed: every row is fitted again when seen.
void CourierbayQueueDialog::RefitRows() {
  std::fill(m_rowFitted.begin(), m_rowFitted.end(), false);
  FitVisibleRows();
}

// Only a row with text wider than its column can need more than the normal height; only those
// rows are laid out, so that long address lists wrap onto several lines.
void CourierbayQueueDialog::FitRowHeight(int row) {
  const LineFit fit(grdMessageQueue->font());
  for (int column : {colSubject, colAddresses}) {
    if (!fit.Fits(m_queue->TextView(row, column),
                  grdMessageQueue->columnWidth(column) - kCellMargins)) {
      grdMessageQueue->resizeRowToContents(row);
      return;
    }
  }
  const int normal = grdMessageQueue->verticalHeader()->defaultSectionSize();
  if (grdMessageQueue->rowHeight(row) != normal) grdMessageQueue->setRowHeight(row, normal);
}

// The count, the clearing and the removals run on the data module's session, not on the one of a
// queue still arriving.
void CourierbayQueueDialog::mniClearQueueClick() {
  if (dmMain->GetQueueCount() <= 0) {
    ShowInformation(QStringLiteral("There are no messages in the queue."));
    return;
  }
  if (!ConfirmYesNo(QStringLiteral("Emptying the queue removes all messages waiting to be sent.  "
                                   "Are you sure you want to empty the queue?")))
    return;
  dmMain->ClearMessageQueue();
  RefreshQueue();
}

// The IDs are taken before the question: rows still arriving meanwhile do not change them.
void CourierbayQueueDialog::mniRemoveSelectedMessageClick() {
  QModelIndexList selected = grdMessageQueue->selectionModel()->selectedRows();
  if (selected.isEmpty()) return;
  std::sort(selected.begin(), selected.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QStringList queueIDs;
  for (const QModelIndex& index : selected)
    queueIDs << m_queue->Text(index.row(), colAutoForwardID);
  if (!ConfirmYesNo(
          QStringLiteral("Are you sure you want to remove the selected messages from the queue?")))
    return;
  dmMain->DeleteSelectedQueueMessages(queueIDs);
  RefreshQueue();
}

void CourierbayQueueDialog::RemoveMessagesOfType(qint32 messageType, const QString& question) {
  if (m_queue->rowCount() == 0 || !ConfirmYesNo(question)) return;
  dmMain->DeleteQueuedMessagesByMessageType(messageType);
  RefreshQueue();
}

void CourierbayQueueDialog::btnHelpClick() {
  ShowHelpTopic(QStringLiteral("Message-Queue"));
}
