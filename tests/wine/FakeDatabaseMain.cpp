// The fake database server as a program of its own, for the Wine window test: presents the given
// certificate, prints its address, takes one connection, then says whether the client handed it
// the login password or the signature of the installation's connection file.
//   fakedatabase CONNECTION_FILE CERTIFICATE KEY   (the key unlocked with the encryption password)
// Exit 0 when it got neither, 1 when it got one, 2 when no client came within a minute.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include "database/ConnectionFile.h"
#include "secrets/Cipher.h"
#include "support/FakeDatabaseServer.h"
#include "support/TestMachine.h"

namespace {

QByteArray fileBytes(const char* path) {
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", path);
  return file.readAll();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 4) qFatal("usage: fakedatabase CONNECTION_FILE CERTIFICATE KEY");
  TestMachine machine;  // deciphering asks a Windows host
  const ConnectionFile secrets = ConnectionFile::load(QString::fromLocal8Bit(argv[1]));
  const QByteArray login = decryptString(secrets.loginPassword).toUtf8();
  const QByteArray signature = decryptString(secrets.signature).toUtf8();
  FakeDatabaseServer fake(FakeDatabaseServer::Identity{
      QSslCertificate(fileBytes(argv[2])),
      QSslKey(fileBytes(argv[3]), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey,
              decryptString(secrets.encryptionPassword).toUtf8())});
  QTextStream out(stdout);
  out << fake.address() << Qt::endl;
  const QDeadlineTimer deadline(60000);
  while (fake.conversations() < 1 && !deadline.hasExpired()) QThread::msleep(50);
  if (fake.conversations() < 1) return 2;
  const QByteArray capture = fake.capture();
  const bool gotLogin = capture.contains(login), gotSignature = capture.contains(signature);
  out << "bytes received: " << capture.size() << "; login password: " << (gotLogin ? "yes" : "no")
      << "; signature: " << (gotSignature ? "yes" : "no") << Qt::endl;
  return gotLogin || gotSignature ? 1 : 0;
}
