#pragma once
// A server that takes connections on the database port and then never says a word (or, asked to,
// agrees to an encrypted link and then says nothing more), on a loopback address of its own, in
// a thread of its own. It notes whether the program showed the hourglass when a connection came
// in: the program's thread is blocked in its connect at that moment.
#include <QGuiApplication>
#include <QTcpSocket>
#include <atomic>

#include "support/StandInServer.h"

class SilentServer {
 public:
  enum Silence { ssAtOnce, ssAfterAgreeingToTls };

  explicit SilentServer(Silence silence = ssAtOnce) : m_silence(silence) {}

  QString address() const { return m_server.address(); }  // empty when no address was free
  int connections() const { return m_connections; }
  bool hourglassSeen() const { return m_hourglassSeen; }

 private:
  // The listener keeps the sockets: they stay open, unanswered, until it ends.
  void take(QTcpSocket& socket) {
    ++m_connections;
    if (QGuiApplication::overrideCursor()) m_hourglassSeen = true;
    if (m_silence == ssAfterAgreeingToTls) agreeToTls(socket);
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
  std::atomic<int> m_connections{0};
  std::atomic<bool> m_hourglassSeen{false};
  StandInServer m_server{[this](QTcpSocket* socket) { take(*socket); }};  // last: ends first
};
