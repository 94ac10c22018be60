#pragma once
// The Courierbay message queue: lists the messages waiting to be forwarded and removes all of
// them, the selected ones or all of one forwarding type. Shown modally; reaches the database only
// through the data module it is given.
#include <QDialog>
#include <exception>
#include <memory>
#include <vector>

#include "database/MessageQueue.h"

class QAction;
class QPushButton;
class QTableView;
class RowLoader;
class MessageQueueModel;

class ProductDatabase;

class CourierbayQueueDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CourierbayQueueDialog(ProductDatabase& database, QWidget* parent = nullptr);
  ~CourierbayQueueDialog() override;
  bool isLoading() const { return m_loader != nullptr; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ProductDatabase& m_database;
  void createMenu();
  void createGrid();
  void refreshQueue();
  void batchArrived(const std::vector<QueuedMessage>& messages);
  void loadingDone(std::exception_ptr error);
  void stopLoading();
  void fitVisibleRows();
  void refitRows();
  void fitRowHeight(int row);
  void clearQueue();
  void removeSelectedMessages();
  void removeMessagesOfType(qint32 messageType, const QString& question);
  void showHelp();

  QPushButton* m_manageQueueButton = nullptr;
  QAction* m_clearQueueAction = nullptr;
  QAction* m_removeSelectedMessageAction = nullptr;
  QAction* m_removeEmailsAction = nullptr;
  QAction* m_removeSMSAction = nullptr;
  QAction* m_removePushoverAction = nullptr;
  QTableView* m_messageQueueTable = nullptr;
  MessageQueueModel* m_queue = nullptr;
  std::unique_ptr<RowLoader> m_loader;  // while the queue arrives
  bool m_rowsReplaced = false;          // by the queue arriving
  std::vector<bool> m_rowFitted;        // row by row: its height fits its texts
  QPushButton* m_refreshQueueButton = nullptr;
  QPushButton* m_closeButton = nullptr;
  QPushButton* m_helpButton = nullptr;
  bool m_shown = false;
};
