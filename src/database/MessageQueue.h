#pragma once
// One message waiting in the Courierbay queue, as the server lists it.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class TServerQuery;
class TDatabaseSession;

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

// Reads the queue one row at a time as the server sends it, so that a long queue can be shown
// while it arrives. Construction prepares GetAutoForwardQueue on the session's thread; the first
// Read runs it, and the reading may happen on another thread. Server errors raise EDatabaseError.
class TMessageQueueReader {
 public:
  explicit TMessageQueueReader(TDatabaseSession& session);
  ~TMessageQueueReader();
  TMessageQueueReader(const TMessageQueueReader&) = delete;
  TMessageQueueReader& operator=(const TMessageQueueReader&) = delete;

  bool Read(TMessageQueue& message);  // false after the last row

 private:
  void Execute();

  std::unique_ptr<TServerQuery> FQuery;
  bool FExecuted = false;
  int FQueueID, FQueueDate, FMessageID, FMessageType, FMethod, FAddresses, FSubject;
};
