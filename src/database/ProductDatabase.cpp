#include "database/ProductDatabase.h"

#include "database/DatabaseConnect.h"
#include "database/ServerQuery.h"

ProductDatabase::ProductDatabase(QObject* parent) : QObject(parent) {}

ProductDatabase::~ProductDatabase() = default;

void ProductDatabase::connectToDatabase() {
  connectSession(m_session, m_serverIPAddress);
}

void ProductDatabase::disconnectFromDatabase() {
  m_session.close();
}

void ProductDatabase::execSQL(const ServerCall& statement) {
  ServerQuery(m_session, statement).execProc();
}
