#pragma once
// The Courierbay message queue: lists the messages waiting to be forwarded and removes all of
// them, the selected ones or all of one forwarding type. Shown modally; reaches the database only
// through dmMain.
#include <QDialog>
#include <exception>
#include <memory>
#include <vector>

#include "database/MessageQueue.h"

class QAction;
class QPushButton;
class QTableView;
class MessageQueueLoader;
class MessageQueueModel;

class CourierbayQueueDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CourierbayQueueDialog(QWidget* parent = nullptr);
  ~CourierbayQueueDialog() override;
  bool IsLoading() const { return m_loader != nullptr; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateMenu();
  void CreateGrid();
  void RefreshQueue();
  void BatchArrived(const std::vector<QueuedMessage>& messages);
  void LoadingDone(std::exception_ptr error);
  void StopLoading();
  void FitVisibleRows();
  void RefitRows();
  void FitRowHeight(int row);
  void mniClearQueueClick();
  void mniRemoveSelectedMessageClick();
  void RemoveMessagesOfType(qint32 messageType, const QString& question);
  void btnHelpClick();

  QPushButton* btnManageQueue = nullptr;
  QAction* mniClearQueue = nullptr;
  QAction* mniRemoveSelectedMessage = nullptr;
  QAction* mniRemoveEmails = nullptr;
  QAction* mniRemoveSMS = nullptr;
  QAction* mniRemovePushover = nullptr;
  QTableView* grdMessageQueue = nullptr;
  MessageQueueModel* m_queue = nullptr;
  std::unique_ptr<MessageQueueLoader> m_loader;  // while the queue arrives
  bool m_rowsReplaced = false;                   // by the queue arriving
  std::vector<bool> m_rowFitted;                 // row by row: its height fits its texts
  QPushButton* btnRefreshQueue = nullptr;
  QPushButton* btnClose = nullptr;
  QPushButton* btnHelp = nullptr;
  bool m_shown = false;
};
