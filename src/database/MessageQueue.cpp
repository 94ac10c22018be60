// The data module's operations on the Courierbay queue. None connects or disconnects: each runs
// on the session as the last connect left it, reopening it when it is closed.
#include "database/MessageQueue.h"

#include <algorithm>

#include "database/DataModuleMain.h"
#include "database/DatabaseConnect.h"
#include "database/MessageQueueBreaker.h"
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

TMessageQueueRows::TMessageQueueRows(TServerQuery& query)
    : FQuery(query),
      FQueueID(query.IndexOf(QStringLiteral("QueueID"))),
      FQueueDate(query.IndexOf(QStringLiteral("QueueDate"))),
      FMessageID(query.IndexOf(QStringLiteral("MessageID"))),
      FMessageType(query.IndexOf(QStringLiteral("MessageType"))),
      FMethod(query.IndexOf(QStringLiteral("Method"))),
      FAddresses(query.IndexOf(QStringLiteral("Addresses"))),
      FSubject(query.IndexOf(QStringLiteral("Subject"))) {}

bool TMessageQueueRows::Read(TMessageQueue& message) {
  if (!FQuery.Next()) return false;
  message = {FQuery.IntegerAt(FQueueID),   FQuery.StringAt(FQueueDate),
             FQuery.IntegerAt(FMessageID), FQuery.StringAt(FMessageType),
             FQuery.StringAt(FMethod),     FQuery.StringAt(FAddresses),
             FQuery.StringAt(FSubject)};
  return true;
}

TMessageQueueReader::TMessageQueueReader(const TConnectionSettings& settings,
                                         TConnectionBreaker& breaker)
    : FBreaker(breaker), FSession(std::make_unique<TDatabaseSession>()) {
  FSession->Settings = settings;
  // Off the window's thread, given up only by the window: the reading waits for the window
  // between batches, which a limit at the server would count.
  FSession->Settings.AnswerLimitSeconds = 0;
  try {
    OpenPreparedSession(*FSession);
    FBreaker.Arm(*FSession);
    OpenPreparedDatabase(*FSession);
    FQuery = std::make_unique<TServerQuery>(*FSession, ServerInterface::spGetAutoForwardQueue());
    FQuery->SetForwardOnly().Open();
    FRows = std::make_unique<TMessageQueueRows>(*FQuery);
  } catch (...) {
    FBreaker.Disarm();
    throw;
  }
}

// The query goes before its session, and the breaker lets go of the connection before it closes.
TMessageQueueReader::~TMessageQueueReader() {
  FRows.reset();
  FQuery.reset();
  FBreaker.Disarm();
  FSession.reset();
}

bool TMessageQueueReader::Read(TMessageQueue& message) {
  return FRows->Read(message);
}

void TdmMain::LoadMessageQueue(TMessageQueueList& AMessageQueueList) {
  TServerQuery query(DBSession, ServerInterface::spGetAutoForwardQueue());
  query.SetForwardOnly().Open();
  TMessageQueueRows reader(query);
  TMessageQueueList rows;
  for (TMessageQueue message; reader.Read(message);) rows.push_back(std::move(message));
  AMessageQueueList = std::move(rows);
}

TConnectionSettings TdmMain::PrepareMessageQueueSession() {
  PrepareConnect(DBSession, FServerIPAddress);
  return DBSession.Settings;
}
