// The data module's operations on the Courierbay queue. None connects or disconnects: each runs
// on the session as the last connect left it, reopening it when it is closed.
#include "database/MessageQueue.h"

#include <algorithm>

#include "database/DatabaseConnect.h"
#include "database/MessageQueueBreaker.h"
#include "database/ProductDatabase.h"
#include "database/ServerQuery.h"

qint32 ProductDatabase::getQueueCount() {
  ServerQuery query(m_session, ServerInterface::getQueueCount());
  query.open();
  return query.next() ? query.asInteger(QStringLiteral("PQueueCount")) : 0;
}

void ProductDatabase::clearMessageQueue() {
  ServerQuery(m_session, ServerInterface::clearMessageQueue()).execProc();
}

void ProductDatabase::deleteQueuedMessagesByMessageType(qint32 messageType) {
  ServerQuery(m_session, ServerInterface::deleteQueuedMessagesByMessageType())
      .setParam(QStringLiteral("PMessageType"), messageType)
      .execProc();
}

// The entries joined by commas, in list order: 17, 18 and 25 give "17,18,25".
void ProductDatabase::deleteSelectedQueueMessages(const QStringList& messageList) {
  ServerQuery(m_session, ServerInterface::deleteSelectedQueueMessages())
      .setParam(QStringLiteral("PMessageList"), messageList.join(u','))
      .execProc();
}

MessageQueueRows::MessageQueueRows(ServerQuery& query)
    : m_query(query),
      m_queueID(query.indexOf(QStringLiteral("QueueID"))),
      m_queueDate(query.indexOf(QStringLiteral("QueueDate"))),
      m_messageID(query.indexOf(QStringLiteral("MessageID"))),
      m_messageType(query.indexOf(QStringLiteral("MessageType"))),
      m_method(query.indexOf(QStringLiteral("Method"))),
      m_addresses(query.indexOf(QStringLiteral("Addresses"))),
      m_subject(query.indexOf(QStringLiteral("Subject"))) {}

bool MessageQueueRows::read(QueuedMessage& message) {
  if (!m_query.next()) return false;
  message = {m_query.integerAt(m_queueID),   m_query.stringAt(m_queueDate),
             m_query.integerAt(m_messageID), m_query.stringAt(m_messageType),
             m_query.stringAt(m_method),     m_query.stringAt(m_addresses),
             m_query.stringAt(m_subject)};
  return true;
}

MessageQueueReader::MessageQueueReader(const ConnectionSettings& settings,
                                       ConnectionBreaker& breaker)
    : m_result(settings, breaker, ServerInterface::getAutoForwardQueue(), true),
      m_rows(m_result.query()) {}

bool MessageQueueReader::read(QueuedMessage& message) {
  return m_rows.read(message);
}

MessageQueueList ProductDatabase::loadMessageQueue() {
  ServerQuery query(m_session, ServerInterface::getAutoForwardQueue());
  query.setForwardOnly().open();
  MessageQueueRows reader(query);
  MessageQueueList rows;
  for (QueuedMessage message; reader.read(message);) rows.push_back(std::move(message));
  return rows;
}

ConnectionSettings ProductDatabase::prepareMessageQueueSession() {
  prepareConnect(m_session, m_serverIPAddress);
  return m_session.settings;
}
