#pragma once
// A server that takes connections on the database port and then never says a word (or, asked to,
// agrees to an encrypted link and then says nothing more), on a loopback address of its own, in
// a thread of its own. It notes whether the program showed the hourglass when a connection came
// in: the program's thread is blocked in its connect at that moment.
#include <QGuiApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <future>
#include <thread>

#include "database/DatabaseSession.h"

class SilentServer {
 public:
  enum Silence { ssAtOnce, ssAfterAgreeingToTls };

  explicit SilentServer(Silence silence = ssAtOnce) : m_silence(silence) {
    std::promise<QString> listening;
    std::future<QString> address = listening.get_future();
    m_thread = std::thread([this, &listening] { serve(listening); });
    m_address = address.get();
  }
  ~SilentServer() {
    m_stop = true;
    m_thread.join();
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  QString address() const { return m_address; }  // empty when no address was free
  int connections() const { return m_connections; }
  bool hourglassSeen() const { return m_hourglassSeen; }

 private:
  void serve(std::promise<QString>& listening) {
    QTcpServer server;
    // Apart from the test server's addresses and the unreachable 127.0.0.254.
    for (int last = 250; last < 254 && !server.isListening(); ++last)
      server.listen(QHostAddress(QStringLiteral("127.0.0.%1").arg(last)), kDatabasePort);
    listening.set_value(server.isListening() ? server.serverAddress().toString() : QString());
    while (!m_stop && server.isListening()) {
      if (!server.waitForNewConnection(20)) continue;
      // The server owns the sockets: they stay open, unanswered, until it ends.
      while (QTcpSocket* socket = server.nextPendingConnection()) {
        ++m_connections;
        if (QGuiApplication::overrideCursor()) m_hourglassSeen = true;
        if (m_silence == ssAfterAgreeingToTls) agreeToTls(*socket);
      }
    }
  }

  // Answers the client's request for an encrypted link (8 bytes) with "S", yes.
  static void agreeToTls(QTcpSocket& socket) {
    while (socket.bytesAvailable() < 8 && socket.waitForReadyRead(1000)) {
    }
    socket.read(8);
    socket.write("S");
    socket.waitForBytesWritten(1000);
  }

  const Silence m_silence;
  std::thread m_thread;
  QString m_address;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_connections{0};
  std::atomic<bool> m_hourglassSeen{false};
};
