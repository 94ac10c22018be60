#pragma once
// The Courierbay message queue: lists the messages waiting to be forwarded and removes all of
// them, the selected ones or all of one forwarding type. Shown modally; reaches the database only
// through dmMain.
#include <QDialog>

#include "courierbay/MessageQueue.h"

class QAction;
class QPushButton;
class QTableWidget;

class TfrmCourierbayQueue : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmCourierbayQueue(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateMenu();
  void CreateGrid();
  void RefreshQueue();
  void FillGrid(const TMessageQueueList& messages);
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
  QTableWidget* grdMessageQueue = nullptr;
  QPushButton* btnRefreshQueue = nullptr;
  QPushButton* btnClose = nullptr;
  QPushButton* btnHelp = nullptr;
  bool FShown = false;
};
