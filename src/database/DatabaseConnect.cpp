#include "database/DatabaseConnect.h"

#include <exception>

#include "common/CommonMethods.h"
#include "database/ConnectionFile.h"

namespace {

const QString kUnicode = QStringLiteral("Unicode");

// A server message may quote the login user ("password authentication failed for user ...").
QString WithoutSecrets(QString text, const TConnectionSettings& s) {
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
void RaisingConnectError(const TDatabaseSession& session, Step step) {
  try {
    step();
  } catch (const std::exception& error) {
    throw EDatabaseConnectError(
        Capitalised(WithoutSecrets(QString::fromUtf8(error.what()), session.Settings)));
  }
}

}  // namespace

void ApplyConnectionSettings(TDatabaseSession& session, const QString& serverAddress) {
  const TConnectionFile secrets = TConnectionFile::Load();
  TConnectionSettings& s = session.Settings;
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

EDatabaseConnectError::EDatabaseConnectError(const QString& reason)
    : EDatabaseError(QString::fromLatin1(kConnectErrorText)), FReason(reason) {}

void ConnectSession(TDatabaseSession& session, const QString& serverAddress, bool openDatabase) {
  PrepareConnect(session, serverAddress);
  OpenPreparedSession(session);
  if (openDatabase) OpenPreparedDatabase(session);
}

void PrepareConnect(TDatabaseSession& session, const QString& serverAddress) {
  session.Close();
  RaisingConnectError(session, [&] { ApplyConnectionSettings(session, serverAddress); });
}

void OpenPreparedSession(TDatabaseSession& session) {
  RaisingConnectError(session, [&] { session.OpenSession(); });
}

void OpenPreparedDatabase(TDatabaseSession& session) {
  RaisingConnectError(session, [&] { session.OpenDatabase(); });
}
