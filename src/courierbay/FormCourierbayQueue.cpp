#include "courierbay/FormCourierbayQueue.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "app/MessageBoxes.h"
#include "app/ScreenCursor.h"
#include "app/WindowPlacement.h"
#include "common/Globals.h"
#include "database/DataModuleMain.h"

namespace {

enum Column { colMessageID, colMessageType, colSubject, colAddresses, colMethod, colAutoForwardID };

constexpr int kClientWidth = 933;
constexpr int kClientHeight = 531;

// Horizontal room a cell's text loses to the cell's margins.
constexpr int kCellMargins = 8;

// Suspends a grid's painting for one scope, whatever way the scope is left.
class PaintingSuspended {
 public:
  explicit PaintingSuspended(QWidget* widget) : FWidget(widget) {
    widget->setUpdatesEnabled(false);
  }
  ~PaintingSuspended() { FWidget->setUpdatesEnabled(true); }
  PaintingSuspended(const PaintingSuspended&) = delete;
  PaintingSuspended& operator=(const PaintingSuspended&) = delete;

 private:
  QWidget* FWidget;
};

QTableWidgetItem* Cell(const QString& text,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(alignment);
  return item;
}

}  // namespace

TfrmCourierbayQueue::TfrmCourierbayQueue(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Courierbay Message Queue"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientWidth, kClientHeight);
  CentreOnMainWindow(this);

  btnManageQueue = new QPushButton(QStringLiteral("Manage Queue"), this);
  btnManageQueue->setObjectName(QStringLiteral("btnManageQueue"));
  CreateMenu();
  CreateGrid();
  btnRefreshQueue = new QPushButton(QStringLiteral("Refresh"), this);
  btnRefreshQueue->setObjectName(QStringLiteral("btnRefreshQueue"));
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnHelp = new QPushButton(QStringLiteral("Help"), this);
  btnHelp->setObjectName(QStringLiteral("btnHelp"));

  auto* layout = new QGridLayout(this);
  layout->addWidget(btnManageQueue, 0, 0, Qt::AlignLeft);
  layout->addWidget(grdMessageQueue, 1, 0);
  layout->addWidget(btnRefreshQueue, 2, 0, Qt::AlignLeft);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btnClose);
  buttons->addWidget(btnHelp);
  buttons->addStretch();
  layout->addLayout(buttons, 1, 1);

  connect(btnRefreshQueue, &QPushButton::clicked, this, &TfrmCourierbayQueue::RefreshQueue);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, &TfrmCourierbayQueue::btnHelpClick);
}

void TfrmCourierbayQueue::CreateMenu() {
  auto* menu = new QMenu(btnManageQueue);
  auto add = [&](const char* name, const QString& text, std::function<void()> handler) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, std::move(handler));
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

void TfrmCourierbayQueue::CreateGrid() {
  grdMessageQueue = new QTableWidget(0, colAutoForwardID + 1, this);
  grdMessageQueue->setObjectName(QStringLiteral("grdMessageQueue"));
  grdMessageQueue->setHorizontalHeaderLabels(
      {QStringLiteral("Message ID"), QStringLiteral("Message Type"), QStringLiteral("Subject"),
       QStringLiteral("Addresses"), QStringLiteral("Method"), QString()});
  grdMessageQueue->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdMessageQueue->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdMessageQueue->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grdMessageQueue->setShowGrid(true);
  grdMessageQueue->setWordWrap(true);
  grdMessageQueue->verticalHeader()->hide();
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
}

void TfrmCourierbayQueue::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (FShown) return;
  FShown = true;
  // From the event loop, so that the window is on screen before any connection error shows.
  QTimer::singleShot(0, this, &TfrmCourierbayQueue::RefreshQueue);
}

void TfrmCourierbayQueue::RefreshQueue() {
  HourglassScope hourglass;
  if (!dmMain->ConnectToDatabase()) return;
  TMessageQueueList messages;
  dmMain->LoadMessageQueue(messages);
  FillGrid(messages);
  dmMain->DisconnectFromDatabase();
}

void TfrmCourierbayQueue::FillGrid(const TMessageQueueList& messages) {
  PaintingSuspended suspended(grdMessageQueue);
  grdMessageQueue->setRowCount(0);
  grdMessageQueue->setRowCount(int(messages.size()));
  for (int row = 0; row < int(messages.size()); ++row) {
    const TMessageQueue& message = messages[row];
    grdMessageQueue->setItem(row, colMessageID,
                             Cell(QString::number(message.MessageID), Qt::AlignCenter));
    grdMessageQueue->setItem(row, colMessageType, Cell(message.MessageType));
    grdMessageQueue->setItem(row, colSubject, Cell(message.Subject));
    grdMessageQueue->setItem(row, colAddresses, Cell(message.Addresses));
    grdMessageQueue->setItem(row, colMethod, Cell(message.SendMethod));
    grdMessageQueue->setItem(row, colAutoForwardID, Cell(QString::number(message.QueueID)));
    FitRowHeight(row);
  }
}

// Only a row with text wider than its column can need more than the normal height; measuring
// just those keeps a long queue quick to show.
void TfrmCourierbayQueue::FitRowHeight(int row) {
  const QFontMetrics metrics(grdMessageQueue->font());
  for (int column : {colSubject, colAddresses}) {
    const QString text = grdMessageQueue->item(row, column)->text();
    if (text.contains(u'\n') ||
        metrics.horizontalAdvance(text) > grdMessageQueue->columnWidth(column) - kCellMargins) {
      grdMessageQueue->resizeRowToContents(row);
      return;
    }
  }
}

void TfrmCourierbayQueue::mniClearQueueClick() {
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

void TfrmCourierbayQueue::mniRemoveSelectedMessageClick() {
  QModelIndexList selected = grdMessageQueue->selectionModel()->selectedRows();
  if (selected.isEmpty()) return;
  if (!ConfirmYesNo(
          QStringLiteral("Are you sure you want to remove the selected messages from the queue?")))
    return;
  std::sort(selected.begin(), selected.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QStringList queueIDs;
  for (const QModelIndex& index : selected)
    queueIDs << grdMessageQueue->item(index.row(), colAutoForwardID)->text();
  dmMain->DeleteSelectedQueueMessages(queueIDs);
  RefreshQueue();
}

void TfrmCourierbayQueue::RemoveMessagesOfType(qint32 messageType, const QString& question) {
  if (grdMessageQueue->rowCount() == 0 || !ConfirmYesNo(question)) return;
  dmMain->DeleteQueuedMessagesByMessageType(messageType);
  RefreshQueue();
}

void TfrmCourierbayQueue::btnHelpClick() {
  ShowHelpTopic(QStringLiteral("Message-Queue"));
}
