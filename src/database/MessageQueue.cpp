// The data module's operations on the Courierbay queue. None connects or disconnects: each runs
// on the session as the last connect left it, reopening it when it is closed.
#include "database/MessageQueue.h"

#include <algorithm>

#include "database/DataModuleMain.h"
#include "database/ServerQuery.h"

qint32 TdmMain::GetQueueCount() {
  TServerQuery query(DBSession, ServerInterface::spGetQueueCount());
  query.Open();
  return query.Next() ? query.AsInteger(QStringLiteral("PQueueCount")) : 0;
}

void TdmMain::ClearMessageQueue() {
  TServerQuery(DBSession, ServerInterface::spClearMessageQueue()).ExecProc();
}

void TdmMain::DeleteQueuedMessagesByMessageType(qint32 AMessageType) {
  TServerQuery(DBSession, ServerInterface::spDeleteQueuedMessagesByMessageType())
      .SetParam(QStringLiteral("PMessageType"), AMessageType)
      .ExecProc();
}

// The entries joined by commas, in list order: 17, 18 and 25 give "17,18,25".
void TdmMain::DeleteSelectedQueueMessages(const QStringList& AMessageList) {
  TServerQuery(DBSession, ServerInterface::spDeleteSelectedQueueMessages())
      .SetParam(QStringLiteral("PMessageList"), AMessageList.join(u','))
      .ExecProc();
}

TMessageQueueReader::TMessageQueueReader(TDatabaseSession& session)
    : FQuery(std::make_unique<TServerQuery>(session, ServerInterface::spGetAutoForwardQueue())) {
  FQuery->SetForwardOnly().Prepare();
}

TMessageQueueReader::~TMessageQueueReader() = default;

bool TMessageQueueReader::Read(TMessageQueue& message) {
  if (!FExecuted) Execute();
  if (!FQuery->Next()) return false;
  message = {FQuery->IntegerAt(FQueueID),   FQuery->StringAt(FQueueDate),
             FQuery->IntegerAt(FMessageID), FQuery->StringAt(FMessageType),
             FQuery->StringAt(FMethod),     FQuery->StringAt(FAddresses),
             FQuery->StringAt(FSubject)};
  return true;
}

void TMessageQueueReader::Execute() {
  FQuery->Execute();
  FExecuted = true;
  FQueueID = FQuery->IndexOf(QStringLiteral("QueueID"));
  FQueueDate = FQuery->IndexOf(QStringLiteral("QueueDate"));
  FMessageID = FQuery->IndexOf(QStringLiteral("MessageID"));
  FMessageType = FQuery->IndexOf(QStringLiteral("MessageType"));
  FMethod = FQuery->IndexOf(QStringLiteral("Method"));
  FAddresses = FQuery->IndexOf(QStringLiteral("Addresses"));
  FSubject = FQuery->IndexOf(QStringLiteral("Subject"));
}

std::unique_ptr<TMessageQueueReader> TdmMain::OpenMessageQueue() {
  return std::make_unique<TMessageQueueReader>(DBSession);
}

void TdmMain::LoadMessageQueue(TMessageQueueList& AMessageQueueList) {
  TMessageQueueReader reader(DBSession);
  TMessageQueueList rows;
  for (TMessageQueue message; reader.Read(message);) rows.push_back(std::move(message));
  AMessageQueueList = std::move(rows);
}
