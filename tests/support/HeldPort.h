#pragma once
// A port this test process holds: a TCP listener or a bound UDP socket on a loopback address,
// on a port the system chooses, released when the object goes.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/WindowsHost.h"

class HeldPort {
 public:
  // wanted: 0 for a port the system chooses.
  HeldPort(platform::PortListener::Protocol protocol, const char* address,
           std::uint16_t wanted = 0) {
    // Without close-on-exec, as many programs open their sockets: the machine's programs must
    // still not inherit it, so that only this process holds the port.
    const int type = protocol == platform::PortListener::Tcp ? SOCK_STREAM : SOCK_DGRAM;
    fd_ = ::socket(AF_INET, type, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(wanted);
    ::inet_pton(AF_INET, address, &at.sin_addr);
    socklen_t length = sizeof at;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&at), length) != 0 ||
        (protocol == platform::PortListener::Tcp && ::listen(fd_, 1) != 0) ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &length) != 0) {
      if (fd_ >= 0) ::close(fd_);  // no destructor runs for a constructor that throws
      throw std::runtime_error(std::string("cannot hold a port on ") + address);
    }
    port_ = ntohs(at.sin_port);
  }
  ~HeldPort() {
    ::close(fd_);
    if (reservation_ >= 0) ::close(reservation_);
  }

  // A port for a setting that nothing else may take meanwhile: below the range the system
  // chooses ports from (32768 and up), where no connection another program opens lands, and
  // reserved among the tests running at the same time, which would otherwise hold the same
  // number on another address or protocol.
  static HeldPort belowChosenPorts(platform::PortListener::Protocol protocol, const char* address) {
    static std::uint16_t next = std::uint16_t(20000 + ::getpid() % 12000);
    for (int tries = 0;; ++tries) {
      next = std::uint16_t(next >= 32767 ? 20000 : next + 1);
      const int reservation = reserve(next);
      try {
        if (reservation >= 0) return HeldPort(protocol, address, next, reservation);
      } catch (const std::runtime_error&) {
        ::close(reservation);
      }
      if (tries > 12000) throw std::runtime_error("no port left to hold");
    }
  }
  HeldPort(const HeldPort&) = delete;
  HeldPort& operator=(const HeldPort&) = delete;

  std::uint16_t port() const { return port_; }

 private:
  HeldPort(platform::PortListener::Protocol protocol, const char* address, std::uint16_t wanted,
           int reservation)
      : HeldPort(protocol, address, wanted) {
    reservation_ = reservation;
  }

  // The number's name in the abstract socket namespace: held by one process at a time, and
  // let go with the process, however it ends. -1 when another test holds it.
  static int reserve(std::uint16_t port) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un name{};
    name.sun_family = AF_UNIX;
    const std::string text = "rl-test-port-" + std::to_string(port);
    text.copy(name.sun_path + 1, sizeof name.sun_path - 2);
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + text.size());
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&name), length) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
  }

  int fd_ = -1;
  int reservation_ = -1;
  std::uint16_t port_ = 0;
};

// For a program a test starts itself (QProcess::setChildProcessModifier): the descriptors it would
// inherit, a held port among them, are closed in the child, so that only the test holds the port.
// Only calls that are safe between fork and exec.
inline void closeInheritedDescriptors() {
  for (int fd = 3; fd < 4096; ++fd) {
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0 && !(flags & FD_CLOEXEC)) ::close(fd);
  }
}

// This test program as the system lists it: its image file name and process id.
inline std::wstring ownImageName() {
  return std::filesystem::read_symlink("/proc/self/exe").filename().wstring();
}
inline std::uint32_t ownProcessId() {
  return std::uint32_t(::getpid());
}
