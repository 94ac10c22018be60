#include "database/DataModuleMain.h"

#include "database/DatabaseConnect.h"
#include "database/ServerQuery.h"

TdmMain* dmMain = nullptr;

TdmMain::TdmMain(QObject* parent) : QObject(parent) {}

TdmMain::~TdmMain() {
  if (dmMain == this) dmMain = nullptr;
}

void TdmMain::ConnectToDatabase() {
  ConnectSession(DBSession, FServerIPAddress);
}

void TdmMain::DisconnectFromDatabase() {
  DBSession.Close();
}

void TdmMain::ExecSQL(const TServerCall& statement) {
  TServerQuery(DBSession, statement).ExecProc();
}
