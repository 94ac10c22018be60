#include "database/ProductDatabase.h"

#include "database/DatabaseConnect.h"
#include "database/ServerQuery.h"

ProductDatabase* dmMain = nullptr;

ProductDatabase::ProductDatabase(QObject* parent) : QObject(parent) {}

ProductDatabase::~ProductDatabase() {
  if (dmMain == this) dmMain = nullptr;
}

void ProductDatabase::connectToDatabase() {
  connectSession(DBSession, m_serverIPAddress);
}

void ProductDatabase::disconnectFromDatabase() {
  DBSession.close();
}

void ProductDatabase::execSQL(const ServerCall& statement) {
  ServerQuery(DBSession, statement).execProc();
}
