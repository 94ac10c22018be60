#include "StandinServerPorts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/OsError.h"
#include "platform/WindowsHost.h"
#include "platform/simulated/MachineStore.h"
#include "services/ServerPorts.h"

namespace {
constexpr std::uint32_t kAddressInUse = 10048;  // WSAEADDRINUSE

// A socket bound to address:port, or -1 when this computer does not have the address. Stand-ins
// of several machines on this computer share their ports (SO_REUSEPORT); a program that binds
// without sharing holds the port for itself.
int bindShared(const std::string& address, std::uint16_t port) {
  sockaddr_storage storage{};
  socklen_t length = 0;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
  if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    length = sizeof *v4;
  } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    length = sizeof *v6;
  } else {
    return -1;
  }
  int fd = ::socket(storage.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw platform::sim::errnoError(errno);
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&storage), length) == 0) return fd;
  const int error = errno;
  ::close(fd);
  if (error == EADDRINUSE)
    throw platform::OsError(kAddressInUse, "Port " + std::to_string(port) + " is in use.");
  return -1;
}
}  // namespace

StandinServerPorts::StandinServerPorts() {
  try {
    for (const auto& port : serverPortsFromSettings()) {
      if (port.protocol != platform::PortListener::Udp) continue;
      for (const auto& adapter : platform::host().networkAdapters())
        for (const auto& address : adapter.addresses)
          if (int fd = bindShared(address.address, port.port); fd >= 0) sockets_.push_back(fd);
    }
  } catch (...) {
    for (int fd : sockets_) ::close(fd);
    throw;
  }
}

StandinServerPorts::~StandinServerPorts() {
  for (int fd : sockets_) ::close(fd);
}
