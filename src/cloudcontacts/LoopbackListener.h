#pragma once
// The sign-in's redirect listener on 127.0.0.1 (OAuth 2.0 for native applications), and on [::1]
// too for a redirect naming localhost, which a browser may try first: so no other user of the
// computer can take the answer there. The user's browser brings the service's answer here. Only an
// answer carrying the sign-in's own state is passed on, an error as much as a code; the browser tab
// is held until the sign-in has ended and then told how it ended, so the page it shows is the
// outcome, not a guess.
#include <QPointer>
#include <QTcpServer>
#include <QVariantMap>
#include <map>

class QTcpSocket;

class LoopbackListener : public QObject {
  Q_OBJECT
 public:
  // Listens at once; raises CloudContactsError naming the service and the port when it cannot.
  // path: the redirect's path (that of the registered address, or "/"). localhost: the redirect
  // names localhost, so [::1] is held too, on the same port (where this computer has IPv6).
  LoopbackListener(const QString& serviceName, quint16 port, const QString& path, bool localhost,
                   QObject* parent = nullptr);
  // Answers a browser still waiting: the sign-in was abandoned.
  ~LoopbackListener() override;

  // The redirect address to send: http://127.0.0.1:<port><path>.
  QString address() const;
  void setState(const QString& state) { m_state = state; }
  // Tells the waiting browser tab how the sign-in ended; reason is shown when it failed.
  void finish(bool succeeded, const QString& reason = {});

 signals:
  // The answer's parameters, form-decoded; sent once, and only with the sign-in's own state.
  void callbackReceived(const QVariantMap& values);

 private:
  void listen(QTcpServer& server, const QHostAddress& address, quint16 port);
  void accept(QTcpServer& server);
  void read(QTcpSocket* socket);
  void callback(QTcpSocket* socket, const QUrl& target);
  void answer(QTcpSocket* socket, int status, const QString& title, const QString& text);

  QString m_serviceName;
  QString m_path;
  QString m_state;
  QTcpServer m_server;      // 127.0.0.1
  QTcpServer m_serverIPv6;  // [::1], for a redirect naming localhost
  std::map<QTcpSocket*, QByteArray> m_buffers;
  QPointer<QTcpSocket> m_waiting;  // the browser tab that brought the answer
  bool m_answered = false;         // an answer with the right state has been passed on
};
