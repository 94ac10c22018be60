#include "database/DatabaseConnect.h"

#include <exception>

#include "common/CommonMethods.h"
#include "database/ConnectionFile.h"

namespace {

const QString kUnicode = QStringLiteral("Unicode");

// A server message may quote the login user ("password authentication failed for user ...").
QString WithoutSecrets(QString text, const ConnectionSettings& s) {
  for (const QString* secret :
       {&s.LoginPassword, &s.RemoteSignature, &s.RemoteEncryptionPassword, &s.LoginUser}) {
    if (!secret->isEmpty()) text.replace(*secret, QStringLiteral("***"));
  }
  return text;
}

// The reason stands beneath the box as a sentence of its own.
QString Capitalised(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

// Runs one step of a connect; its failure becomes the connect error with the server's reason.
template <typename Step>
void RaisingConnectError(const DatabaseSession& session, Step step) {
  try {
    step();
  } catch (const std::exception& error) {
    throw DatabaseConnectError(
        Capitalised(WithoutSecrets(QString::fromUtf8(error.what()), session.Settings)));
  }
}

}  // namespace

void ApplyConnectionSettings(DatabaseSession& session, const QString& serverAddress) {
  const ConnectionFile secrets = ConnectionFile::Load();
  ConnectionSettings& s = session.Settings;
  s.EngineType = QStringLiteral("Client");
  s.EngineSignature = DecryptString(secrets.Signature);
  s.RemoteAddress = serverAddress;
  s.RemotePort = kDatabasePort;
  s.RemoteEncryptionPassword = DecryptString(secrets.EncryptionPassword);
  s.RemoteSignature = DecryptString(secrets.Signature);
  s.SessionType = QStringLiteral("Remote");
  s.LoginUser = DecryptString(secrets.LoginUser);
  s.LoginPassword = DecryptString(secrets.LoginPassword);
  s.EngineEncryptionPassword = DecryptString(secrets.EncryptionPassword);
  s.EngineCharacterSet = kUnicode;
  s.EngineTempTablesPath = GetTempFolder();
  s.SessionCharacterSet = kUnicode;
  s.RootCertificate = secrets.RootCertificate;
  s.ClientCertificate = secrets.ClientCertificate;
  s.ClientKey = secrets.ClientKey;
}

DatabaseConnectError::DatabaseConnectError(const QString& reason)
    : DatabaseError(QString::fromLatin1(kConnectErrorText)), m_reason(reason) {}

void ConnectSession(DatabaseSession& session, const QString& serverAddress, bool openDatabase) {
  PrepareConnect(session, serverAddress);
  OpenPreparedSession(session);
  if (openDatabase) OpenPreparedDatabase(session);
}

void PrepareConnect(DatabaseSession& session, const QString& serverAddress) {
  session.Close();
  RaisingConnectError(session, [&] { ApplyConnectionSettings(session, serverAddress); });
}

void OpenPreparedSession(DatabaseSession& session) {
  RaisingConnectError(session, [&] { session.OpenSession(); });
}

void OpenPreparedDatabase(DatabaseSession& session) {
  RaisingConnectError(session, [&] { session.OpenDatabase(); });
}
