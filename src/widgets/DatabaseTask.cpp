#include "widgets/DatabaseTask.h"

#include "database/DataModuleMain.h"
#include "widgets/DatabaseConnectBox.h"

TDatabaseTask::TDatabaseTask()
    : TDatabaseTask(dmMain->DBSession, [] { dmMain->ConnectToDatabase(); }) {}

TDatabaseTask::TDatabaseTask(TDatabaseSession& session, const std::function<void()>& connect)
    : FSession(session), FConnected(ConnectShowingErrors(connect)) {}

TDatabaseTask::~TDatabaseTask() {
  FSession.Close();
}
