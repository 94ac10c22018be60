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

#include "courierbay/MessageQueueModel.h"
#include "database/DatabaseConnect.h"
#include "database/ProductDatabase.h"
#include "database/RowLoader.h"
#include "platform/Memory.h"
#include "system/HelpTopic.h"
#include "widgets/DatabaseConnectBox.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedWidget.h"
#include "widgets/RefreshKey.h"
#include "widgets/Reported.h"
#include "widgets/ScreenCursor.h"
#include "widgets/UpdatesSuspended.h"

namespace {

using enum MessageQueueModel::Column;

constexpr int kClientWidth = 933;
constexpr int kClientHeight = 531;

const QString kQueueNotCleared = QStringLiteral("The queue was not cleared");

// Horizontal room a cell's text loses to the cell's margins.
constexpr int kCellMargins = 8;

bool isConnectError(const std::exception_ptr& error) {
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

  bool fits(QStringView text, int width) const {
    if (text.contains(u'\n')) return false;
    int total = 0;
    for (QChar c : text) {
      if (c.unicode() >= m_advance.size()) return measured(text, width);
      total += m_advance[c.unicode()];
    }
    return total <= width || measured(text, width);
  }

 private:
  bool measured(QStringView text, int width) const {
    return m_metrics.horizontalAdvance(text.toString()) <= width;
  }

  QFontMetrics m_metrics;
  std::array<int, 256> m_advance{};
};

}  // namespace

CourierbayQueueDialog::CourierbayQueueDialog(ProductDatabase& database, QWidget* parent)
    : QDialog(parent), m_database(database) {
  setWindowTitle(QStringLiteral("Courierbay Message Queue"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientWidth, kClientHeight);

  m_manageQueueButton =
      newNamed<QPushButton>("btnManageQueue", QStringLiteral("Manage Queue"), this);
  createMenu();
  createGrid();
  m_refreshQueueButton = newNamed<QPushButton>("btnRefreshQueue", QStringLiteral("Refresh"), this);
  m_closeButton = newNamed<QPushButton>("btnClose", QStringLiteral("Close"), this);
  m_helpButton = newNamed<QPushButton>("btnHelp", QStringLiteral("Help"), this);

  auto* layout = new QGridLayout(this);
  layout->addWidget(m_manageQueueButton, 0, 0, Qt::AlignLeft);
  layout->addWidget(m_messageQueueTable, 1, 0);
  layout->addWidget(m_refreshQueueButton, 2, 0, Qt::AlignLeft);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(m_closeButton);
  buttons->addWidget(m_helpButton);
  buttons->addStretch();
  layout->addLayout(buttons, 1, 1);

  connect(m_refreshQueueButton, &QPushButton::clicked, this,
          reported(this, &CourierbayQueueDialog::refreshQueue));
  connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_helpButton, &QPushButton::clicked, this,
          reported(this, &CourierbayQueueDialog::showHelp));
  addRefreshKey(this, [this] { m_refreshQueueButton->click(); });  // not while it is disabled
}

// A queue of 100,000 messages leaves much freed memory behind; it goes back to the system now,
// with the rows and their heights gone. Letting go of the model moves the scroll bar while the
// grid is half taken down (its columns gone, its rows not), where no row lies below the viewport:
// nothing is fitted from then on.
CourierbayQueueDialog::~CourierbayQueueDialog() {
  stopLoading();
  disconnect(m_messageQueueTable->verticalScrollBar(), nullptr, this, nullptr);
  disconnect(m_messageQueueTable->horizontalHeader(), nullptr, this, nullptr);
  m_messageQueueTable->setModel(nullptr);
  delete m_queue;
  std::vector<bool>().swap(m_rowFitted);
  platform::returnFreeMemory();
}

void CourierbayQueueDialog::createMenu() {
  auto* menu = new QMenu(m_manageQueueButton);
  auto add = [&](const char* name, const QString& text, std::function<void()> handler) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, reported(this, std::move(handler)));
    return action;
  };
  m_clearQueueAction =
      add("mniClearQueue", QStringLiteral("Clear Queue..."), [this] { clearQueue(); });
  menu->addSeparator();
  m_removeSelectedMessageAction =
      add("mniRemoveSelectedMessage", QStringLiteral("Remove Selected Message..."),
          [this] { removeSelectedMessages(); });
  m_removeEmailsAction = add("mniRemoveEmails", QStringLiteral("Remove Emails..."), [this] {
    removeMessagesOfType(kMessageTypeEmail, QStringLiteral("Are you sure you want to remove all "
                                                           "email messages from the queue?"));
  });
  m_removeSMSAction = add("mniRemoveSMS", QStringLiteral("Remove SMS..."), [this] {
    removeMessagesOfType(kMessageTypeSMS, QStringLiteral("Are you sure you want to remove all "
                                                         "SMS messages from the queue?"));
  });
  m_removePushoverAction = add("mniRemovePushover", QStringLiteral("Remove Pushover..."), [this] {
    removeMessagesOfType(kMessageTypePushover, QStringLiteral("Are you sure you want to remove "
                                                              "all Pushover messages from the "
                                                              "queue?"));
  });
  m_manageQueueButton->setMenu(menu);
}

void CourierbayQueueDialog::createGrid() {
  m_messageQueueTable = newNamed<QTableView>("grdMessageQueue", this);
  m_messageQueueTable->setAccessibleName(QStringLiteral("Message queue"));
  m_queue = new MessageQueueModel(m_messageQueueTable);
  m_messageQueueTable->setModel(m_queue);
  m_messageQueueTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_messageQueueTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_messageQueueTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_messageQueueTable->setShowGrid(true);
  m_messageQueueTable->setWordWrap(true);
  m_messageQueueTable->verticalHeader()->hide();
  // Rows keep the normal height unless their text needs more (FitRowHeights): the view never
  // measures rows itself.
  m_messageQueueTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_messageQueueTable->setColumnWidth(colMessageID, 90);
  m_messageQueueTable->setColumnWidth(colMessageType, 110);
  m_messageQueueTable->setColumnWidth(colSubject, 200);
  m_messageQueueTable->setColumnWidth(colAddresses, 335);
  m_messageQueueTable->setColumnHidden(colAutoForwardID, true);
  // The columns fit the grid, with or without its vertical scroll bar: Addresses gives and takes
  // the room, Method keeps the width of its longest word.
  QHeaderView* header = m_messageQueueTable->horizontalHeader();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(colAddresses, QHeaderView::Stretch);
  header->setSectionResizeMode(colMethod, QHeaderView::Fixed);
  m_messageQueueTable->setColumnWidth(
      colMethod, m_messageQueueTable->fontMetrics().horizontalAdvance(QStringLiteral("Pushover")) +
                     2 * kCellMargins);
  m_messageQueueTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(m_messageQueueTable->verticalScrollBar(), &QScrollBar::valueChanged, this,
          reported(this, &CourierbayQueueDialog::fitVisibleRows));
  // The header tells of a new width before it applies it (a scroll bar narrowing Addresses): the
  // rows are fitted once it has.
  connect(
      header, &QHeaderView::sectionResized, this,
      [this](int column) {
        if (column == colSubject || column == colAddresses) refitRows();
      },
      Qt::QueuedConnection);
}

void CourierbayQueueDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_shown) return;
  m_shown = true;
  // From the event loop, so that the window is on screen before any connection error shows.
  QTimer::singleShot(0, this, reported(this, &CourierbayQueueDialog::refreshQueue));
}

// The data module's session takes the connection settings here, closed (the count and the
// removals reopen it); the loader connects a session of its own with them on its thread, reads the
// rows there and closes it after the last. The hourglass shows until the first rows or the end.
// A failed connect keeps the rows shown, and so does a server error before the first row.
void CourierbayQueueDialog::refreshQueue() {
  stopLoading();
  ConnectionSettings settings;
  if (!connectShowingErrors([&] { settings = m_database.prepareMessageQueueSession(); })) return;
  m_rowsReplaced = false;
  setHourglassCursor();
  // Reported here: the end lets the loader go, so an error must not travel on through its event.
  m_loader = RowLoader::start<MessageQueueReader, QueuedMessage>(
      settings,
      reported(this,
               [this](const std::vector<QueuedMessage>& messages) { batchArrived(messages); }),
      reported(this, [this](std::exception_ptr error) { loadingDone(error); }));
}

void CourierbayQueueDialog::batchArrived(const std::vector<QueuedMessage>& messages) {
  UpdatesSuspended suspended(m_messageQueueTable);
  if (!std::exchange(m_rowsReplaced, true)) {
    setNormalCursor();
    m_queue->clear();
    m_rowFitted.clear();
  }
  m_queue->append(messages);
  m_rowFitted.resize(std::size_t(m_queue->rowCount()), false);
  fitVisibleRows();
}

// A failed connect shows its box here; a server error goes on to the top-level report.
void CourierbayQueueDialog::loadingDone(std::exception_ptr error) {
  m_loader.reset();
  setNormalCursor();
  if (isConnectError(error)) {
    connectShowingErrors([&] { std::rethrow_exception(error); });
    return;
  }
  if (error)
    sayingWhatWasNotDone(QStringLiteral("The queue was not loaded"),
                         [&] { std::rethrow_exception(error); });
  if (!std::exchange(m_rowsReplaced, true)) {
    m_queue->clear();
    m_rowFitted.clear();
  }
}

// Gives up a queue still arriving; the rows so far stay.
void CourierbayQueueDialog::stopLoading() {
  if (!m_loader) return;
  m_loader.reset();
  setNormalCursor();
}

// Rows are fitted as they come into view, so that a long queue costs only the rows seen.
void CourierbayQueueDialog::fitVisibleRows() {
  const int bottom = m_messageQueueTable->viewport()->height();
  for (int row = std::max(m_messageQueueTable->rowAt(0), 0); row < m_queue->rowCount(); ++row) {
    if (m_messageQueueTable->rowViewportPosition(row) >= bottom) break;
    if (!m_rowFitted[std::size_t(row)]) {
      m_rowFitted[std::size_t(row)] = true;
      fitRowHeight(row);
    }
  }
}

// The columns' widths changed: every row is fitted again when seen.
void CourierbayQueueDialog::refitRows() {
  std::fill(m_rowFitted.begin(), m_rowFitted.end(), false);
  fitVisibleRows();
}

// Only a row with text wider than its column can need more than the normal height; only those
// rows are laid out, so that long address lists wrap onto several lines.
void CourierbayQueueDialog::fitRowHeight(int row) {
  const LineFit fit(m_messageQueueTable->font());
  for (int column : {colSubject, colAddresses}) {
    if (!fit.fits(m_queue->textView(row, column),
                  m_messageQueueTable->columnWidth(column) - kCellMargins)) {
      m_messageQueueTable->resizeRowToContents(row);
      return;
    }
  }
  const int normal = m_messageQueueTable->verticalHeader()->defaultSectionSize();
  if (m_messageQueueTable->rowHeight(row) != normal) m_messageQueueTable->setRowHeight(row, normal);
}

// The count, the clearing and the removals run on the data module's session, not on the one of a
// queue still arriving.
void CourierbayQueueDialog::clearQueue() {
  qint32 count = 0;
  sayingWhatWasNotDone(kQueueNotCleared, [&] { count = m_database.getQueueCount(); });
  if (count <= 0) {
    showInformation(QStringLiteral("There are no messages in the queue."));
    return;
  }
  if (!confirmYesNo(QStringLiteral("Emptying the queue removes all messages waiting to be sent.  "
                                   "Are you sure you want to empty the queue?")))
    return;
  sayingWhatWasNotDone(kQueueNotCleared, [this] { m_database.clearMessageQueue(); });
  refreshQueue();
}

// The IDs are taken before the question: rows still arriving meanwhile do not change them.
void CourierbayQueueDialog::removeSelectedMessages() {
  QModelIndexList selected = m_messageQueueTable->selectionModel()->selectedRows();
  if (selected.isEmpty()) return;
  std::sort(selected.begin(), selected.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QStringList queueIDs;
  for (const QModelIndex& index : selected)
    queueIDs << m_queue->text(index.row(), colAutoForwardID);
  if (!confirmYesNo(
          QStringLiteral("Are you sure you want to remove the selected messages from the queue?")))
    return;
  sayingWhatWasNotDone(QStringLiteral("The selected messages were not removed"),
                       [&] { m_database.deleteSelectedQueueMessages(queueIDs); });
  refreshQueue();
}

void CourierbayQueueDialog::removeMessagesOfType(qint32 messageType, const QString& question) {
  if (m_queue->rowCount() == 0 || !confirmYesNo(question)) return;
  sayingWhatWasNotDone(QStringLiteral("The messages were not removed"),
                       [&] { m_database.deleteQueuedMessagesByMessageType(messageType); });
  refreshQueue();
}

void CourierbayQueueDialog::showHelp() {
  showHelpTopic(QStringLiteral("Message-Queue"));
}
