#include "cloudcontacts/LoopbackListener.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QVariantMap>

#include "cloudcontacts/CloudContactsError.h"
#include "cloudcontacts/LoopbackRequest.h"

namespace {

QString listenFailure(QAbstractSocket::SocketError error, quint16 port) {
  switch (error) {
    case QAbstractSocket::AddressInUseError:
      return QStringLiteral("another program is using port %1").arg(port);
    case QAbstractSocket::SocketAccessError:
      return QStringLiteral("this program is not permitted to use port %1").arg(port);
    default:
      return QStringLiteral("port %1 cannot be used").arg(port);
  }
}

QByteArray statusLine(int status) {
  switch (status) {
    case 200:
      return "HTTP/1.1 200 OK\r\n";
    case 400:
      return "HTTP/1.1 400 Bad Request\r\n";
    default:
      return "HTTP/1.1 404 Not Found\r\n";
  }
}

}  // namespace

LoopbackListener::LoopbackListener(const QString& serviceName, quint16 port, const QString& path,
                                   bool localhost, QObject* parent)
    : QObject(parent),
      m_serviceName(serviceName),
      m_path(path.isEmpty() ? QStringLiteral("/") : path) {
  listen(m_server, QHostAddress(QHostAddress::LocalHost), port);
  if (localhost)
    listen(m_serverIPv6, QHostAddress(QHostAddress::LocalHostIPv6), m_server.serverPort());
}

// A computer without IPv6 has no [::1] for anyone, the browser included; any other refusal
// (another program holds the port there) ends the sign-in before it starts.
void LoopbackListener::listen(QTcpServer& server, const QHostAddress& address, quint16 port) {
  const bool ipv6 = address.protocol() == QAbstractSocket::IPv6Protocol;
  if (!server.listen(address, port)) {
    const auto error = server.serverError();
    if (ipv6 && (error == QAbstractSocket::UnsupportedSocketOperationError ||
                 error == QAbstractSocket::SocketAddressNotAvailableError))
      return;
    throw CloudContactsError(
        QStringLiteral("The sign-in to %1 cannot wait for its answer on %2: %3. Close the "
                       "program that uses the port, or run Ringlark 5 Control Center with the "
                       "rights it needs, and try again.")
            .arg(m_serviceName, ipv6 ? QStringLiteral("[::1]") : QStringLiteral("127.0.0.1"),
                 listenFailure(error, port)));
  }
  connect(&server, &QTcpServer::newConnection, this, [this, &server] { accept(server); });
}

LoopbackListener::~LoopbackListener() {
  if (m_waiting)
    answer(m_waiting, 200, QStringLiteral("Sign-in cancelled"),
           QStringLiteral("The sign-in to %1 was cancelled in Ringlark 5 Control Center.")
               .arg(m_serviceName));
  // Connections that never asked for anything go with the listener.
  for (auto& [socket, buffer] : m_buffers) {
    socket->abort();
    socket->deleteLater();
  }
}

QString LoopbackListener::address() const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(m_path);
}

void LoopbackListener::finish(bool succeeded, const QString& reason) {
  if (!m_waiting) return;
  if (succeeded) {
    answer(m_waiting, 200, QStringLiteral("Sign-in complete"),
           QStringLiteral("The sign-in to %1 is complete.").arg(m_serviceName));
  } else {
    answer(m_waiting, 200, QStringLiteral("Sign-in failed"),
           QStringLiteral("The sign-in to %1 failed: %2").arg(m_serviceName, reason));
  }
}

void LoopbackListener::accept(QTcpServer& server) {
  while (QTcpSocket* socket = server.nextPendingConnection()) {
    // Not the listener's child: an answer written just before the listener goes still leaves.
    // The application's: a socket still closing when the program ends goes with it.
    socket->setParent(QCoreApplication::instance());
    m_buffers[socket];
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QObject::destroyed, this, [this, socket] { m_buffers.erase(socket); });
  }
}

void LoopbackListener::read(QTcpSocket* socket) {
  QByteArray& buffer = m_buffers[socket];
  buffer += socket->readAll();
  if (redirectRequestIncomplete(buffer)) return;
  disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
  const std::optional<QUrl> target = redirectTarget(buffer, m_path);
  if (!target) {
    answer(socket, 404, QStringLiteral("Not found"),
           QStringLiteral("Ringlark 5 Control Center waits for a sign-in answer at another "
                          "address."));
    return;
  }
  callback(socket, *target);
}

void LoopbackListener::callback(QTcpSocket* socket, const QUrl& target) {
  const QVariantMap values = redirectValues(target);
  const bool ours =
      !m_state.isEmpty() && values.value(QStringLiteral("state")).toString() == m_state;
  if (!ours || m_answered) {
    // Another page's answer, forged or stale: the sign-in under way goes on waiting.
    answer(socket, 400, QStringLiteral("Answer ignored"),
           QStringLiteral("This answer does not belong to the sign-in under way in Ringlark 5 "
                          "Control Center and was ignored."));
    return;
  }
  m_answered = true;
  m_waiting = socket;
  emit callbackReceived(values);
}

void LoopbackListener::answer(QTcpSocket* socket, int status, const QString& title,
                              const QString& text) {
  const QByteArray page = QStringLiteral(
                              "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                              "</head><body><h1>%1</h1><p>%2</p><p>You can close this page.</p>"
                              "</body></html>")
                              .arg(title.toHtmlEscaped(), text.toHtmlEscaped())
                              .toUtf8();
  socket->write(statusLine(status) +
                "Content-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                "Content-Length: " +
                QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
  socket->disconnectFromHost();
  m_buffers.erase(socket);
  if (socket == m_waiting) m_waiting = nullptr;
}
