#pragma once
// A server on the database port that plays the product's database server to steal its login: it
// agrees to TLS with whatever certificate it was given (or refuses TLS), takes the startup
// message and asks for the password in clear text. It keeps every byte a client sent it, after
// TLS, so a test can look for the secrets there. One loopback address of its own, a thread of
// its own, one connection after the other.
#include <QMutex>
#include <QMutexLocker>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QtEndian>
#include <atomic>
#include <optional>

#include "support/StandInServer.h"

class FakeDatabaseServer {
 public:
  struct Identity {
    QSslCertificate certificate;
    QSslKey key;
  };

  // Without an identity the server answers the TLS request with "no".
  explicit FakeDatabaseServer(std::optional<Identity> identity) : m_identity(std::move(identity)) {}

  QString address() const { return m_server.address(); }  // empty when no address was free
  int connections() const { return m_connections; }
  int conversations() const { return m_conversations; }  // connections it is done with
  QByteArray capture() const {
    QMutexLocker lock(&m_captureLock);
    return m_capture;
  }

 private:
  // Hands each connection over as a socket that can start TLS.
  class Listener : public QTcpServer {
   protected:
    void incomingConnection(qintptr descriptor) override {
      auto* socket = new QSslSocket(this);
      socket->setSocketDescriptor(descriptor);
      addPendingConnection(socket);
    }
  };

  static constexpr int kWaitMs = 3000;

  void take(QTcpSocket* socket) {
    ++m_connections;
    converse(*static_cast<QSslSocket*>(socket));
    socket->abort();
    delete socket;
    ++m_conversations;
  }

  // The client's TLS request (8 bytes), TLS or not, its startup message, then the request for a
  // clear-text password and whatever answer comes.
  void converse(QSslSocket& socket) {
    if (read(socket, 8).size() < 8) return;
    if (m_identity) {
      socket.write("S");
      socket.waitForBytesWritten(kWaitMs);
      socket.setLocalCertificate(m_identity->certificate);
      socket.setPrivateKey(m_identity->key);
      socket.setPeerVerifyMode(QSslSocket::VerifyNone);
      socket.startServerEncryption();
      if (!socket.waitForEncrypted(kWaitMs)) return;
    } else {
      socket.write("N");
      socket.waitForBytesWritten(kWaitMs);
    }
    const QByteArray length = read(socket, 4);
    if (length.size() < 4) return;
    read(socket, qFromBigEndian<qint32>(length.constData()) - 4);
    const char cleartextPasswordRequest[] = {'R', 0, 0, 0, 8, 0, 0, 0, 3};
    socket.write(cleartextPasswordRequest, sizeof cleartextPasswordRequest);
    socket.waitForBytesWritten(kWaitMs);
    // The password message, if the client answers: its type, length and text.
    const QByteArray header = read(socket, 5);
    if (header.size() == 5) read(socket, qFromBigEndian<qint32>(header.constData() + 1) - 4);
  }

  // Up to size bytes, waiting a little for each part; all of it kept.
  QByteArray read(QSslSocket& socket, qint64 size) {
    QByteArray bytes;
    while (bytes.size() < size && !m_server.stopping()) {
      if (!socket.bytesAvailable() && !socket.waitForReadyRead(kWaitMs)) break;
      bytes += socket.read(size - bytes.size());
    }
    QMutexLocker lock(&m_captureLock);
    m_capture += bytes;
    return bytes;
  }

  const std::optional<Identity> m_identity;
  std::atomic<int> m_connections{0};
  std::atomic<int> m_conversations{0};
  mutable QMutex m_captureLock;
  QByteArray m_capture;
  StandInServer m_server{[this](QTcpSocket* socket) { take(socket); },
                         [] { return std::make_unique<Listener>(); }};  // last: ends first
};
