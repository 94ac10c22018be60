#include "widgets/DatabaseTask.h"

#include "database/ProductDatabase.h"
#include "widgets/DatabaseConnectBox.h"

DatabaseTask::DatabaseTask()
    : DatabaseTask(dmMain->DBSession, [] { dmMain->ConnectToDatabase(); }) {}

DatabaseTask::DatabaseTask(DatabaseSession& session, const std::function<void()>& connect)
    : m_session(session), m_connected(ConnectShowingErrors(connect)) {}

DatabaseTask::~DatabaseTask() {
  m_session.Close();
}
