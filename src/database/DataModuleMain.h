#pragma once
// The data module: the control center's session to the product database on the Ringlark 5
// Server and the operations run on it. One instance, dmMain, made by the program block after
// the main window. Connections are short-lived: each task connects, works and disconnects.
#include <QObject>
#include <QString>
#include <QStringList>

#include "database/CourierbaySettings.h"
#include "database/DatabaseSession.h"
#include "database/MessageQueue.h"
#include "database/ServerInterface.h"

class TdmMain : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString ServerIPAddress READ ServerIPAddress WRITE SetServerIPAddress)

 public:
  explicit TdmMain(QObject* parent = nullptr);
  ~TdmMain() override;

  // Closes any open connection, connects to ServerIPAddress and opens the database. Raises
  // EDatabaseConnectError.
  void ConnectToDatabase();
  void DisconnectFromDatabase();

  QString ServerIPAddress() const { return FServerIPAddress; }
  void SetServerIPAddress(const QString& value) { FServerIPAddress = value; }

  // Runs one of the catalogue's statements: ServerInterface::qryEnableSQLLogging() or
  // qryDisableSQLLogging(). Raises EDatabaseError with the server's message.
  void ExecSQL(const TServerCall& statement);

  // Courierbay settings (CourierbaySettings.cpp). Server errors are not caught.
  void LoadCourierbaySettings(TCourierbaySettings& ASettings, bool& DefaultSettings);
  void SaveCourierbaySettings(TCourierbaySettings ASettings);

  // The Courierbay queue (MessageQueue.cpp). Server errors are not caught.
  qint32 GetQueueCount();
  void ClearMessageQueue();
  void DeleteQueuedMessagesByMessageType(qint32 AMessageType);
  void DeleteSelectedQueueMessages(const QStringList& AMessageList);
  void LoadMessageQueue(TMessageQueueList& AMessageQueueList);
  // Closes the session and applies the connection settings to it, as a connect begins, and
  // returns them for the queue's reader to connect with on its own thread. Raises
  // EDatabaseConnectError.
  TConnectionSettings PrepareMessageQueueSession();

  TDatabaseSession DBSession;

 private:
  QString FServerIPAddress;
};

extern TdmMain* dmMain;
