#include "database/DatabaseConnect.h"

#include <exception>

#include "database/ConnectionFile.h"
#include "secrets/Cipher.h"
#include "system/OwnerOnlyFile.h"
#include "system/SystemRoutines.h"

namespace {

const QString kUnicode = QStringLiteral("Unicode");
// A private key in PEM form is a few kilobytes.
constexpr qint64 kMaximumClientKeySize = 64 * 1024;

// A server message may quote the login user ("password authentication failed for user ...").
QString withoutSecrets(QString text, const ConnectionSettings& s) {
  for (const QString* secret :
       {&s.loginPassword, &s.remoteSignature, &s.remoteEncryptionPassword, &s.loginUser}) {
    if (!secret->isEmpty()) text.replace(*secret, QStringLiteral("***"));
  }
  return text;
}

// The reason stands beneath the box as a sentence of its own.
QString capitalised(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

// Runs one step of a connect; its failure becomes the connect error with the server's reason.
template <typename Step>
void raisingConnectError(const DatabaseSession& session, Step step) {
  try {
    step();
  } catch (const std::exception& error) {
    throw DatabaseConnectError(
        capitalised(withoutSecrets(QString::fromUtf8(error.what()), session.settings)));
  }
}

// The client's private key is a secret like the connection file: kept to its owner.
void checkClientKey(const QString& path) {
  if (path.isEmpty()) return;
  const OwnerOnlyContent key = readOwnerOnly(path, kMaximumClientKeySize);
  const QString problem =
      !key.unreadable.isEmpty() ? QStringLiteral("cannot be read: ") + key.unreadable
      : !key.shared.isEmpty()   ? key.shared + QStringLiteral("; ") + ownerOnlyRemedy()
                                : QString();
  if (!problem.isEmpty())
    throw ConnectionFileError(QStringLiteral("The client key file %1 %2.").arg(path, problem));
}

}  // namespace

void applyConnectionSettings(DatabaseSession& session, const QString& serverAddress) {
  const ConnectionFile secrets = ConnectionFile::load();
  checkClientKey(secrets.clientKey);
  ConnectionSettings& s = session.settings;
  s.engineType = QStringLiteral("Client");
  s.engineSignature = decryptString(secrets.signature);
  s.remoteAddress = serverAddress;
  s.remotePort = kDatabasePort;
  s.remoteEncryptionPassword = decryptString(secrets.encryptionPassword);
  s.remoteSignature = decryptString(secrets.signature);
  s.sessionType = QStringLiteral("Remote");
  s.loginUser = decryptString(secrets.loginUser);
  s.loginPassword = decryptString(secrets.loginPassword);
  s.engineEncryptionPassword = decryptString(secrets.encryptionPassword);
  s.engineCharacterSet = kUnicode;
  s.engineTempTablesPath = getTempFolder();
  s.sessionCharacterSet = kUnicode;
  s.rootCertificate = secrets.rootCertificate;
  s.clientCertificate = secrets.clientCertificate;
  s.clientKey = secrets.clientKey;
}

DatabaseConnectError::DatabaseConnectError(const QString& reason)
    : DatabaseError(QString::fromLatin1(kConnectErrorText)), m_reason(reason) {}

void connectSession(DatabaseSession& session, const QString& serverAddress, bool openDatabase) {
  prepareConnect(session, serverAddress);
  openPreparedSession(session);
  if (openDatabase) openPreparedDatabase(session);
}

void prepareConnect(DatabaseSession& session, const QString& serverAddress) {
  session.close();
  raisingConnectError(session, [&] { applyConnectionSettings(session, serverAddress); });
}

void openPreparedSession(DatabaseSession& session) {
  raisingConnectError(session, [&] { session.openSession(); });
}

void openPreparedDatabase(DatabaseSession& session) {
  raisingConnectError(session, [&] { session.openDatabase(); });
}
