#include "database/ResultReader.h"

#include "database/DatabaseConnect.h"
#include "database/MessageQueueBreaker.h"
#include "database/ServerQuery.h"

// The answer limit holds for the connect, a lock on the table and the first rows. The reading
// then waits for the window between batches, which a limit on the whole statement would count:
// from the first row on, only the window gives it up.
ResultReader::ResultReader(const ConnectionSettings& settings, ConnectionBreaker& breaker,
                           const ServerCall& call, bool openDatabase)
    : m_breaker(breaker), m_session(std::make_unique<DatabaseSession>()) {
  m_session->settings = settings;
  try {
    openPreparedSession(*m_session);
    m_breaker.arm(*m_session);
    if (openDatabase) openPreparedDatabase(*m_session);
    ServerQuery(*m_session, ServerInterface::noStatementLimit()).open();
    m_query = std::make_unique<ServerQuery>(*m_session, call);
    m_query->setForwardOnly().open();
  } catch (...) {
    m_query.reset();
    m_breaker.disarm();
    throw;
  }
  m_session->settings.answerLimitSeconds = 0;
}

// The query goes before its session, and the breaker lets go of the connection before it closes.
ResultReader::~ResultReader() {
  m_query.reset();
  m_breaker.disarm();
  m_session.reset();
}
