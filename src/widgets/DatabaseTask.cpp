#include "widgets/DatabaseTask.h"

#include "database/ProductDatabase.h"
#include "widgets/DatabaseConnectBox.h"

DatabaseTask::DatabaseTask(ProductDatabase& database)
    : DatabaseTask(database.session(), [&database] { database.connectToDatabase(); }) {}

DatabaseTask::DatabaseTask(DatabaseSession& session, const std::function<void()>& connect)
    : m_session(session), m_connected(connectShowingErrors(connect)) {}

DatabaseTask::~DatabaseTask() {
  m_session.close();
}
