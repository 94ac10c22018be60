// The data module's operations on the Courierbay queue. None connects or disconnects: each runs
// on the session as the last connect left it, reopening it when it is closed.
#include "courierbay/MessageQueue.h"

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

void TdmMain::LoadMessageQueue(TMessageQueueList& AMessageQueueList) {
  TServerQuery query(DBSession, ServerInterface::spGetAutoForwardQueue());
  query.Open();
  TMessageQueueList rows;
  rows.reserve(std::max(query.RecordCount(), 0));
  while (query.Next()) {
    rows.push_back(
        {query.AsInteger(QStringLiteral("QueueID")), query.AsString(QStringLiteral("QueueDate")),
         query.AsInteger(QStringLiteral("MessageID")),
         query.AsString(QStringLiteral("MessageType")), query.AsString(QStringLiteral("Method")),
         query.AsString(QStringLiteral("Addresses")), query.AsString(QStringLiteral("Subject"))});
  }
  AMessageQueueList = std::move(rows);
}
