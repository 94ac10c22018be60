#pragma once
// One message waiting in the Courierbay queue, as the server lists it.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class ServerQuery;
class DatabaseSession;
class ConnectionBreaker;
struct ConnectionSettings;

// Forwarding types, for removing all messages of one type.
inline constexpr qint32 kMessageTypeEmail = 0;
inline constexpr qint32 kMessageTypeSMS = 1;
inline constexpr qint32 kMessageTypePushover = 4;

struct QueuedMessage {
  qint32 QueueID = 0;
  QString QueueDate;
  qint32 MessageID = 0;
  QString MessageType;
  QString SendMethod;
  QString Addresses;
  QString Subject;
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

// Reads the queue on a session of its own, one row at a time as the server sends it, so that a
// long queue can be shown while it arrives. A database connection belongs to the thread that
// made it: the thread that makes the reader reads it and destroys it, which closes the session.
class MessageQueueReader {
 public:
  // Connects with the settings (a copy of those a prepareConnect applied) and runs
  // GetAutoForwardQueue. Raises DatabaseConnectError when the connect fails, DatabaseError on
  // a server error. The breaker may end the connection from another thread at any time.
  MessageQueueReader(const ConnectionSettings& settings, ConnectionBreaker& breaker);
  ~MessageQueueReader();
  MessageQueueReader(const MessageQueueReader&) = delete;
  MessageQueueReader& operator=(const MessageQueueReader&) = delete;

  bool read(QueuedMessage& message);  // false after the last row; raises DatabaseError

 private:
  ConnectionBreaker& m_breaker;
  std::unique_ptr<DatabaseSession> m_session;
  std::unique_ptr<ServerQuery> m_query;
  std::unique_ptr<MessageQueueRows> m_rows;
};
