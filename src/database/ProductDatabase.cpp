#include "database/ProductDatabase.h"

#include "database/DatabaseConnect.h"
#include "database/ServerQuery.h"

ProductDatabase* dmMain = nullptr;

ProductDatabase::ProductDatabase(QObject* parent) : QObject(parent) {}

ProductDatabase::~ProductDatabase() {
  if (dmMain == this) dmMain = nullptr;
}

void ProductDatabase::ConnectToDatabase() {
  ConnectSession(DBSession, m_serverIPAddress);
}

void ProductDatabase::DisconnectFromDatabase() {
  DBSession.Close();
}

void ProductDatabase::ExecSQL(const ServerCall& statement) {
  ServerQuery(DBSession, statement).ExecProc();
}
