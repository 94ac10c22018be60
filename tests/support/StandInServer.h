#pragma once
// A listener on the database port for the stand-ins of a database server: on a loopback address
// of its own, apart from the test server's addresses and the unreachable 127.0.0.254, in a thread
// of its own. Each connection goes to the handler as it comes, one after the other; the sockets
// belong to the listener unless the handler deletes them.
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "database/DatabaseSession.h"

class StandInServer {
 public:
  using Handler = std::function<void(QTcpSocket*)>;
  using ListenerFactory = std::function<std::unique_ptr<QTcpServer>()>;

  explicit StandInServer(Handler handler, ListenerFactory makeListener = plainListener)
      : m_handler(std::move(handler)), m_makeListener(std::move(makeListener)) {
    std::promise<QString> listening;
    std::future<QString> address = listening.get_future();
    m_thread = std::thread([this, &listening] { serve(listening); });
    m_address = address.get();
  }
  ~StandInServer() {
    m_stop = true;
    m_thread.join();
  }
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  QString address() const { return m_address; }  // empty when no address was free
  bool stopping() const { return m_stop; }

 private:
  static std::unique_ptr<QTcpServer> plainListener() { return std::make_unique<QTcpServer>(); }

  void serve(std::promise<QString>& listening) {
    const std::unique_ptr<QTcpServer> server = m_makeListener();
    for (int last = 250; last < 254 && !server->isListening(); ++last)
      server->listen(QHostAddress(QStringLiteral("127.0.0.%1").arg(last)), kDatabasePort);
    listening.set_value(server->isListening() ? server->serverAddress().toString() : QString());
    while (!m_stop && server->isListening()) {
      if (!server->waitForNewConnection(20)) continue;
      while (QTcpSocket* socket = server->nextPendingConnection()) m_handler(socket);
    }
  }

  const Handler m_handler;
  const ListenerFactory m_makeListener;
  std::thread m_thread;
  QString m_address;
  std::atomic<bool> m_stop{false};
};
