// The data module's operations on the Courierbay queue. None connects or disconnects: each runs
// on the session as the last connect left it, reopening it when it is closed.
#include "database/MessageQueue.h"

#include <algorithm>

#include "database/DatabaseConnect.h"
#include "database/MessageQueueBreaker.h"
#include "database/ProductDatabase.h"
#include "database/ServerQuery.h"

qint32 ProductDatabase::GetQueueCount() {
  ServerQuery query(DBSession, ServerInterface::spGetQueueCount());
  query.Open();
  return query.Next() ? query.AsInteger(QStringLiteral("PQueueCount")) : 0;
}

void ProductDatabase::ClearMessageQueue() {
  ServerQuery(DBSession, ServerInterface::spClearMessageQueue()).ExecProc();
}

void ProductDatabase::DeleteQueuedMessagesByMessageType(qint32 AMessageType) {
  ServerQuery(DBSession, ServerInterface::spDeleteQueuedMessagesByMessageType())
      .SetParam(QStringLiteral("PMessageType"), AMessageType)
      .ExecProc();
}

// The entries joined by commas, in list order: 17, 18 and 25 give "17,18,25".
void ProductDatabase::DeleteSelectedQueueMessages(const QStringList& AMessageList) {
  ServerQuery(DBSession, ServerInterface::spDeleteSelectedQueueMessages())
      .SetParam(QStringLiteral("PMessageList"), AMessageList.join(u','))
      .ExecProc();
}

MessageQueueRows::MessageQueueRows(ServerQuery& query)
    : m_query(query),
      m_queueID(query.IndexOf(QStringLiteral("QueueID"))),
      m_queueDate(query.IndexOf(QStringLiteral("QueueDate"))),
      m_messageID(query.IndexOf(QStringLiteral("MessageID"))),
      m_messageType(query.IndexOf(QStringLiteral("MessageType"))),
      m_method(query.IndexOf(QStringLiteral("Method"))),
      m_addresses(query.IndexOf(QStringLiteral("Addresses"))),
      m_subject(query.IndexOf(QStringLiteral("Subject"))) {}

bool MessageQueueRows::Read(QueuedMessage& message) {
  if (!m_query.Next()) return false;
  message = {m_query.IntegerAt(m_queueID),   m_query.StringAt(m_queueDate),
             m_query.IntegerAt(m_messageID), m_query.StringAt(m_messageType),
             m_query.StringAt(m_method),     m_query.StringAt(m_addresses),
             m_query.StringAt(m_subject)};
  return true;
}

MessageQueueReader::MessageQueueReader(const ConnectionSettings& settings,
                                       ConnectionBreaker& breaker)
    : m_breaker(breaker), m_session(std::make_unique<DatabaseSession>()) {
  m_session->Settings = settings;
  // Off the window's thread, given up only by the window: the reading waits for the window
  // between batches, which a limit at the server would count.
  m_session->Settings.AnswerLimitSeconds = 0;
  try {
    OpenPreparedSession(*m_session);
    m_breaker.Arm(*m_session);
    OpenPreparedDatabase(*m_session);
    m_query = std::make_unique<ServerQuery>(*m_session, ServerInterface::spGetAutoForwardQueue());
    m_query->SetForwardOnly().Open();
    m_rows = std::make_unique<MessageQueueRows>(*m_query);
  } catch (...) {
    m_breaker.Disarm();
    throw;
  }
}

// The query goes before its session, and the breaker lets go of the connection before it closes.
MessageQueueReader::~MessageQueueReader() {
  m_rows.reset();
  m_query.reset();
  m_breaker.Disarm();
  m_session.reset();
}

bool MessageQueueReader::Read(QueuedMessage& message) {
  return m_rows->Read(message);
}

void ProductDatabase::LoadMessageQueue(MessageQueueList& AMessageQueueList) {
  ServerQuery query(DBSession, ServerInterface::spGetAutoForwardQueue());
  query.SetForwardOnly().Open();
  MessageQueueRows reader(query);
  MessageQueueList rows;
  for (QueuedMessage message; reader.Read(message);) rows.push_back(std::move(message));
  AMessageQueueList = std::move(rows);
}

ConnectionSettings ProductDatabase::PrepareMessageQueueSession() {
  PrepareConnect(DBSession, m_serverIPAddress);
  return DBSession.Settings;
}
