#pragma once
// The data module: the control center's session to the product database on the Ringlark 5
// Server and the operations run on it. One instance, held by the main window and given to the
// windows that use it. Connections are short-lived: each task connects, works and disconnects.
#include <QObject>
#include <QString>
#include <QStringList>

#include "database/CourierbaySettings.h"
#include "database/DatabaseSession.h"
#include "database/MessageQueue.h"
#include "database/ServerInterface.h"

class ProductDatabase : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString serverIPAddress READ serverIPAddress WRITE setServerIPAddress)

 public:
  explicit ProductDatabase(QObject* parent = nullptr);
  ~ProductDatabase() override;

  // Closes any open connection, connects to serverIPAddress and opens the database. Raises
  // DatabaseConnectError.
  void connectToDatabase();
  void disconnectFromDatabase();

  QString serverIPAddress() const { return m_serverIPAddress; }
  void setServerIPAddress(const QString& value) { m_serverIPAddress = value; }

  // Runs one of the catalogue's statements: ServerInterface::enableSQLLogging() or
  // disableSQLLogging(). Raises DatabaseError with the server's message.
  void execSQL(const ServerCall& statement);

  // Courierbay settings (CourierbaySettings.cpp). Server errors are not caught.
  LoadedCourierbaySettings loadCourierbaySettings();
  void saveCourierbaySettings(const CourierbaySettings& settings);

  // The Courierbay queue (MessageQueue.cpp). Server errors are not caught.
  qint32 getQueueCount();
  void clearMessageQueue();
  void deleteQueuedMessagesByMessageType(qint32 messageType);
  void deleteSelectedQueueMessages(const QStringList& messageList);
  MessageQueueList loadMessageQueue();
  // Closes the session and applies the connection settings to it, as a connect begins, and
  // returns them for the queue's reader to connect with on its own thread. Raises
  // DatabaseConnectError.
  ConnectionSettings prepareMessageQueueSession();

  DatabaseSession& session() { return m_session; }

 private:
  DatabaseSession m_session;
  QString m_serverIPAddress;
};
