// The extended TCP and UDP tables as the port owners' check reads them: a listener and a bound
// UDP socket of this test program appear with their address and port, and go when closed.
#include <winsock2.h>
// ws2tcpip.h needs winsock2.h first.
#include <gtest/gtest.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <string>

#include "platform/Utf.h"
#include "platform/WindowsHost.h"

namespace {
using platform::PortListener;

class WinsockSession {
 public:
  WinsockSession() {
    WSADATA data;
    EXPECT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
  }
  ~WinsockSession() { WSACleanup(); }
};

// A socket of this program on 127.0.0.1, on a port the system chooses.
class HeldPort {
 public:
  explicit HeldPort(PortListener::Protocol protocol) {
    const bool tcp = protocol == PortListener::Tcp;
    socket_ = ::socket(AF_INET, tcp ? SOCK_STREAM : SOCK_DGRAM, tcp ? IPPROTO_TCP : IPPROTO_UDP);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof at;
    if (socket_ == INVALID_SOCKET || ::bind(socket_, reinterpret_cast<sockaddr*>(&at), length) ||
        (tcp && ::listen(socket_, 1)) ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&at), &length))
      ADD_FAILURE() << "cannot hold a port: " << WSAGetLastError();
    port_ = ntohs(at.sin_port);
  }
  ~HeldPort() { closesocket(socket_); }
  HeldPort(const HeldPort&) = delete;
  HeldPort& operator=(const HeldPort&) = delete;
  std::uint16_t port() const { return port_; }

 private:
  SOCKET socket_ = INVALID_SOCKET;
  std::uint16_t port_ = 0;
};

std::wstring ownImageName() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring whole = path;
  return whole.substr(whole.find_last_of(L"\\/") + 1);
}

std::vector<PortListener> listenersOn(std::uint16_t port, PortListener::Protocol protocol) {
  auto listeners = platform::host().listeningPorts();
  std::erase_if(listeners,
                [&](const PortListener& l) { return l.port != port || l.protocol != protocol; });
  return listeners;
}

// Windows gives every socket its owner; Wine 8 gives the owning process id 0 (it does not trace
// sockets to processes). An owner that is given must be this program, named by its image; an
// owner of 0 is named by no process.
TEST(ListeningPorts, OwnSocketsAreListedWithThisProcessWhereTheSystemSaysSo) {
  WinsockSession winsock;
  for (auto protocol : {PortListener::Tcp, PortListener::Udp}) {
    SCOPED_TRACE(protocol == PortListener::Tcp ? "TCP" : "UDP");
    HeldPort held(protocol);
    const auto found = listenersOn(held.port(), protocol);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].address, "127.0.0.1");
    if (found[0].processId == 0) {
      EXPECT_EQ(found[0].processName, L"");
    } else {
      EXPECT_EQ(found[0].processId, GetCurrentProcessId());
      EXPECT_TRUE(platform::sameTextIgnoringCase(found[0].processName, ownImageName()))
          << platform::toUtf8(found[0].processName);
    }
  }
}

// A connected TCP socket is no listener: only the listening end appears in the table.
TEST(ListeningPorts, ClosedOrConnectedSocketsAreNotListed) {
  WinsockSession winsock;
  std::uint16_t port = 0;
  {
    HeldPort held(PortListener::Udp);
    port = held.port();
    ASSERT_EQ(listenersOn(port, PortListener::Udp).size(), 1u);
  }
  EXPECT_TRUE(listenersOn(port, PortListener::Udp).empty());

  HeldPort listener(PortListener::Tcp);
  SOCKET client = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(listener.port());
  ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  sockaddr_in local{};
  int length = sizeof local;
  ::getsockname(client, reinterpret_cast<sockaddr*>(&local), &length);
  EXPECT_TRUE(listenersOn(ntohs(local.sin_port), PortListener::Tcp).empty());
  EXPECT_EQ(listenersOn(listener.port(), PortListener::Tcp).size(), 1u);
  closesocket(client);
}
}  // namespace
