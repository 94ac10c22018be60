#pragma once
// One message waiting in the Courierbay queue, as the server lists it.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "database/ResultReader.h"

class ServerQuery;
class DatabaseSession;
class ConnectionBreaker;
struct ConnectionSettings;

// Forwarding types, for removing all messages of one type.
inline constexpr qint32 kMessageTypeEmail = 0;
inline constexpr qint32 kMessageTypeSMS = 1;
inline constexpr qint32 kMessageTypePushover = 4;

struct QueuedMessage {
  qint32 queueID = 0;
  QString queueDate;
  qint32 messageID = 0;
  QString messageType;
  QString sendMethod;
  QString addresses;
  QString subject;
};

using MessageQueueList = std::vector<QueuedMessage>;

// The rows of a GetAutoForwardQueue result, read by column position as the query moves on.
class MessageQueueRows {
 public:
  explicit MessageQueueRows(ServerQuery& query);  // the query has run
  bool read(QueuedMessage& message);              // false after the last row

 private:
  ServerQuery& m_query;
  int m_queueID, m_queueDate, m_messageID, m_messageType, m_method, m_addresses, m_subject;
};

// Reads the queue on a session of its own (ResultReader), one row at a time as the server sends
// it, on the thread that makes it.
class MessageQueueReader {
 public:
  // Raises DatabaseConnectError when the connect fails, DatabaseError on a server error.
  MessageQueueReader(const ConnectionSettings& settings, ConnectionBreaker& breaker);

  bool read(QueuedMessage& message);  // false after the last row; raises DatabaseError

 private:
  ResultReader m_result;
  MessageQueueRows m_rows;
};
