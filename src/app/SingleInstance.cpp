#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

#include "platform/WindowsHost.h"
#include "system/WideText.h"
#include "widgets/Reported.h"

namespace {

const QString kInstanceName = QStringLiteral("Ringlark5ControlCenter");
const QByteArray kActivate = "activate\n";
const QByteArray kShown = "shown\n";  // the first instance's answer
// The first instance may still be setting up its window when a second start comes.
constexpr int kAnswerMilliseconds = 5000;
constexpr int kRetryMilliseconds = 100;

// The first instance answers once it has brought its window up; the answer may come together
// with the end of the connection.
bool answered(QLocalSocket& socket, const QDeadlineTimer& deadline) {
  while (!socket.canReadLine() && socket.waitForReadyRead(int(deadline.remainingTime()))) {
  }
  return socket.readLine(kShown.size() + 1) == kShown;
}

}  // namespace

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent), m_name(kInstanceName + u'-' + qtext(platform::host().sessionName())) {
  // Only this session's user may reach the channel.
  m_server.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&m_server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
      connect(socket, &QLocalSocket::readyRead, this,
              reported(this, [this, socket] { readRequest(socket); }));
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      readRequest(socket);
    }
  });
}

platform::InstanceClaim SingleInstance::claim() {
  const platform::InstanceClaim claim = platform::host().claimSessionMutex(wide(m_name));
  if (claim != platform::InstanceClaim::Claimed) return claim;
  if (platform::host().localChannelOfAnotherUser(wide(m_name)))
    return platform::InstanceClaim::HeldByAnotherUser;
  QLocalServer::removeServer(m_name);  // this user's, left by an instance that ended early
  m_server.listen(m_name);  // without it the window still runs; later starts then give up
  return claim;
}

QString SingleInstance::heldByAnotherUserText() const {
  return QStringLiteral(
             "Ringlark 5 Control Center cannot start: another user of this computer holds the "
             "name it runs under in your session (%1). Ask an administrator to end that user's "
             "program, or sign the user out, and start the Control Center again.")
      .arg(m_name);
}

bool SingleInstance::activateFirst() {
  const QDeadlineTimer deadline(kAnswerMilliseconds);
  while (!deadline.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (socket.waitForConnected(int(deadline.remainingTime()))) {
      // Only the answer tells: under Wine, a request the first instance had read and closed on
      // at once was seen as not written.
      socket.write(kActivate);
      return answered(socket, deadline);
    }
    QThread::msleep(kRetryMilliseconds);
  }
  return false;
}

// Anything but the one request is ignored: the channel is open to every program of the user.
// The answer's reader ends the connection: closing it here could drop the answer unread.
void SingleInstance::readRequest(QLocalSocket* socket) {
  if (!socket->canReadLine() && socket->bytesAvailable() < kActivate.size()) return;
  if (socket->readLine(kActivate.size() + 1) != kActivate) {
    socket->disconnectFromServer();
    return;
  }
  emit activationRequested();
  socket->write(kShown);
}
