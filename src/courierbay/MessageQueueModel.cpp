#include "courierbay/MessageQueueModel.h"

#include <algorithm>

void MessageQueueModel::clear() {
  beginResetModel();
  m_messageIDs = {};
  m_queueIDs = {};
  m_text = QString();
  m_bounds = {0};
  endResetModel();
}

void MessageQueueModel::append(const std::vector<QueuedMessage>& messages) {
  if (messages.empty()) return;
  const int first = rowCount();
  beginInsertRows({}, first, first + int(messages.size()) - 1);
  for (const QueuedMessage& message : messages) {
    m_messageIDs.push_back(message.messageID);
    m_queueIDs.push_back(message.queueID);
    for (const QString* text :
         {&message.messageType, &message.subject, &message.addresses, &message.sendMethod}) {
      m_text += *text;
      m_bounds.push_back(m_text.size());
    }
  }
  endInsertRows();
}

QString MessageQueueModel::text(int row, int column) const {
  if (column == colMessageID) return QString::number(m_messageIDs[std::size_t(row)]);
  if (column == colAutoForwardID) return QString::number(m_queueIDs[std::size_t(row)]);
  return textView(row, column).toString();
}

QStringView MessageQueueModel::textView(int row, int column) const {
  const auto slot = std::find(std::begin(kTextColumns), std::end(kTextColumns), column) -
                    std::begin(kTextColumns);
  const std::size_t k = std::size_t(row) * kTextsPerRow + std::size_t(slot);
  return QStringView(m_text).mid(m_bounds[k], m_bounds[k + 1] - m_bounds[k]);
}

int MessageQueueModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_queueIDs.size());
}

int MessageQueueModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant MessageQueueModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return text(index.row(), index.column());
  if (role == Qt::TextAlignmentRole)
    return int(index.column() == colMessageID ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

QVariant MessageQueueModel::headerData(int section, Qt::Orientation orientation, int role) const {
  static const QString kHeaders[kColumnCount] = {
      QStringLiteral("Message ID"), QStringLiteral("Message Type"), QStringLiteral("Subject"),
      QStringLiteral("Addresses"),  QStringLiteral("Method"),       QString()};
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kColumnCount)
    return {};
  return kHeaders[section];
}
