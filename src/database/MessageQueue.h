#pragma once
// One message waiting in the Courierbay queue, as the server lists it.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class TServerQuery;
class TDatabaseSession;
class TConnectionBreaker;
struct TConnectionSettings;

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

// The rows of a GetAutoForwardQueue result, read by column position as the query moves on.
class TMessageQueueRows {
 public:
  explicit TMessageQueueRows(TServerQuery& query);  // the query has run
  bool Read(TMessageQueue& message);                // false after the last row

 private:
  TServerQuery& FQuery;
  int FQueueID, FQueueDate, FMessageID, FMessageType, FMethod, FAddresses, FSubject;
};

// Reads the queue on a session of its own, one row at a time as the server sends it, so that a
// long queue can be shown while it arrives. A database connection belongs to the thread that
// made it: the thread that makes the reader reads it and destroys it, which closes the session.
class TMessageQueueReader {
 public:
  // Connects with the settings (a copy of those a PrepareConnect applied) and runs
  // GetAutoForwardQueue. Raises EDatabaseConnectError when the connect fails, EDatabaseError on
  // a server error. The breaker may end the connection from another thread at any time.
  TMessageQueueReader(const TConnectionSettings& settings, TConnectionBreaker& breaker);
  ~TMessageQueueReader();
  TMessageQueueReader(const TMessageQueueReader&) = delete;
  TMessageQueueReader& operator=(const TMessageQueueReader&) = delete;

  bool Read(TMessageQueue& message);  // false after the last row; raises EDatabaseError

 private:
  TConnectionBreaker& FBreaker;
  std::unique_ptr<TDatabaseSession> FSession;
  std::unique_ptr<TServerQuery> FQuery;
  std::unique_ptr<TMessageQueueRows> FRows;
};
