#pragma once
// One message waiting in the Courierbay queue, as the server lists it.
#include <QString>
#include <QtGlobal>
#include <vector>

// Forwarding types, for removing all messages of one type.
inline constexpr qint32 kMessageTypeEmail = 0;
inline constexpr qint32 kMessageTypeSMS = 1;
inline constexpr qint32 kMessageTypePushover = 4;

struct TMessageQueue {
  qint32 QueueID = 0;
  QString QueueDate;
  qint32 MessageID = 0;
  QString MessageType;
  QString SendMethod;
  QString Addresses;
  QString Subject;
};

using TMessageQueueList = std::vector<TMessageQueue>;
