#include "courierbay/MessageQueueModel.h"

#include <algorithm>

void TMessageQueueModel::Clear() {
  beginResetModel();
  FMessageIDs = {};
  FQueueIDs = {};
  FText = QString();
  FBounds = {0};
  endResetModel();
}

void TMessageQueueModel::Append(const std::vector<TMessageQueue>& messages) {
  if (messages.empty()) return;
  const int first = rowCount();
  beginInsertRows({}, first, first + int(messages.size()) - 1);
  for (const TMessageQueue& message : messages) {
    FMessageIDs.push_back(message.MessageID);
    FQueueIDs.push_back(message.QueueID);
    for (const QString* text :
         {&message.MessageType, &message.Subject, &message.Addresses, &message.SendMethod}) {
      FText += *text;
      FBounds.push_back(FText.size());
    }
  }
  endInsertRows();
}

QString TMessageQueueModel::Text(int row, int column) const {
  if (column == colMessageID) return QString::number(FMessageIDs[std::size_t(row)]);
  if (column == colAutoForwardID) return QString::number(FQueueIDs[std::size_t(row)]);
  return TextView(row, column).toString();
}

QStringView TMessageQueueModel::TextView(int row, int column) const {
  const auto slot = std::find(std::begin(kTextColumns), std::end(kTextColumns), column) -
                    std::begin(kTextColumns);
  const std::size_t k = std::size_t(row) * kTextsPerRow + std::size_t(slot);
  return QStringView(FText).mid(FBounds[k], FBounds[k + 1] - FBounds[k]);
}

int TMessageQueueModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(FQueueIDs.size());
}

int TMessageQueueModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant TMessageQueueModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return Text(index.row(), index.column());
  if (role == Qt::TextAlignmentRole)
    return int(index.column() == colMessageID ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

QVariant TMessageQueueModel::headerData(int section, Qt::Orientation orientation, int role) const {
  static const QString kHeaders[kColumnCount] = {
      QStringLiteral("Message ID"), QStringLiteral("Message Type"), QStringLiteral("Subject"),
      QStringLiteral("Addresses"),  QStringLiteral("Method"),       QString()};
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kColumnCount)
    return {};
  return kHeaders[section];
}
