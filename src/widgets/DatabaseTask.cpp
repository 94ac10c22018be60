#include "widgets/DatabaseTask.h"

#include "database/DataModuleMain.h"
#include "widgets/DatabaseConnectBox.h"

DatabaseTask::DatabaseTask()
    : DatabaseTask(dmMain->DBSession, [] { dmMain->ConnectToDatabase(); }) {}

DatabaseTask::DatabaseTask(TDatabaseSession& session, const std::function<void()>& connect)
    : FSession(session), FConnected(ConnectShowingErrors(connect)) {}

DatabaseTask::~DatabaseTask() {
  FSession.Close();
}
