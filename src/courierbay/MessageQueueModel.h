#pragma once
// The rows of the queue window's grid, as loaded so far. The texts of all rows share one buffer,
// so that a long queue costs a few large blocks that go back to the system when the window goes,
// not a block for every cell.
#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "database/MessageQueue.h"

class MessageQueueModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column {
    colMessageID,
    colMessageType,
    colSubject,
    colAddresses,
    colMethod,
    colAutoForwardID
  };
  static constexpr int kColumnCount = colAutoForwardID + 1;

  using QAbstractTableModel::QAbstractTableModel;

  void clear();
  void append(const std::vector<QueuedMessage>& messages);  // after the rows already held
  QString text(int row, int column) const;
  QStringView textView(int row, int column) const;  // a text column's text, without a copy

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  // The texts shown, in this order, for each row.
  static constexpr int kTextColumns[] = {colMessageType, colSubject, colAddresses, colMethod};
  static constexpr int kTextsPerRow = 4;

  std::vector<qint32> m_messageIDs, m_queueIDs;
  QString m_text;
  std::vector<qsizetype> m_bounds{0};  // text k of row r: m_bounds[4r+k] up to m_bounds[4r+k+1]
};
