// Listening sockets of the simulated machine: those of its own processes on any address, and
// those of this system's other processes on the machine's addresses (a socket on the machine's
// address, or on every address, holds the port for the machine's programs too). The kernel's
// socket tables give address, port and socket inode; the owners' descriptor links give the pid.
#include <arpa/inet.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/Utf.h"
#include "platform/simulated/SimProcesses.h"
#include "platform/simulated/SimulatedHost.h"

namespace platform {
namespace {
constexpr int kTcpListen = 0x0A;  // the kernel's state code of a listening TCP socket

struct SocketTable {
  const char* file;
  PortListener::Protocol protocol;
  int family;
};

const SocketTable kTables[] = {
    {"/proc/net/tcp", PortListener::Tcp, AF_INET},
    {"/proc/net/tcp6", PortListener::Tcp, AF_INET6},
    {"/proc/net/udp", PortListener::Udp, AF_INET},
    {"/proc/net/udp6", PortListener::Udp, AF_INET6},
};

// The tables print addresses as 32-bit words in this system's byte order.
std::string addressText(const std::string& hex, int family) {
  unsigned char bytes[16] = {};
  const std::size_t words = family == AF_INET ? 1 : 4;
  if (hex.size() != words * 8) return {};
  for (std::size_t i = 0; i < words; ++i) {
    std::uint32_t word = std::uint32_t(std::stoul(hex.substr(i * 8, 8), nullptr, 16));
    std::copy_n(reinterpret_cast<const unsigned char*>(&word), 4, bytes + i * 4);
  }
  char text[INET6_ADDRSTRLEN] = {};
  return inet_ntop(family, bytes, text, sizeof text) ? text : "";
}

using Sockets = std::map<std::uint64_t, PortListener>;  // by socket inode

void readTable(const SocketTable& table, Sockets& sockets) {
  std::ifstream in(table.file);
  std::string line;
  std::getline(in, line);  // column headings
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout;
    std::uint64_t inode = 0;
    if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
          timeout >> inode))
      continue;
    const std::size_t colon = local.find(':');
    if (colon == std::string::npos || inode == 0) continue;
    if (table.protocol == PortListener::Tcp && std::stoi(state, nullptr, 16) != kTcpListen)
      continue;
    const auto port = std::uint16_t(std::stoul(local.substr(colon + 1), nullptr, 16));
    if (port == 0) continue;
    sockets[inode] = {
        table.protocol, addressText(local.substr(0, colon), table.family), port, 0, {}};
  }
}

// The socket inodes a process holds open.
std::vector<std::uint64_t> socketsOf(std::uint32_t processId) {
  std::vector<std::uint64_t> inodes;
  const std::string folder = "/proc/" + std::to_string(processId) + "/fd";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return inodes;
  while (dirent* entry = ::readdir(dir)) {
    char target[64];
    ssize_t n = ::readlinkat(::dirfd(dir), entry->d_name, target, sizeof target - 1);
    if (n <= 0) continue;
    target[n] = '\0';
    unsigned long long inode = 0;
    if (std::sscanf(target, "socket:[%llu]", &inode) == 1) inodes.push_back(inode);
  }
  ::closedir(dir);
  return inodes;
}

// The image file name of a process of this system.
std::wstring hostImageName(std::uint32_t processId) {
  const std::string base = "/proc/" + std::to_string(processId);
  std::error_code error;
  auto exe = std::filesystem::read_symlink(base + "/exe", error);
  if (!error) return fromUtf8(exe.filename().string());
  std::string name;
  std::getline(std::ifstream(base + "/comm"), name);
  return fromUtf8(name);
}

// Claims the sockets of processId among wanted; true when every wanted socket has its owner.
bool claim(std::uint32_t processId, const std::wstring& name, Sockets& wanted,
           std::vector<PortListener>& found) {
  for (std::uint64_t inode : socketsOf(processId)) {
    auto socket = wanted.find(inode);
    if (socket == wanted.end()) continue;
    socket->second.processId = processId;
    socket->second.processName = name.empty() ? hostImageName(processId) : name;
    found.push_back(std::move(socket->second));
    wanted.erase(socket);
  }
  return wanted.empty();
}

// The owners of the remaining sockets among every process of this system.
void claimFromHost(Sockets& wanted, std::vector<PortListener>& found) {
  DIR* proc = ::opendir("/proc");
  if (!proc) return;
  while (dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    const unsigned long processId = std::strtoul(entry->d_name, &end, 10);
    if (*end != '\0' || processId == 0) continue;
    if (claim(std::uint32_t(processId), {}, wanted, found)) break;
  }
  ::closedir(proc);
}

bool isWildcard(const std::string& address) {
  return address == "0.0.0.0" || address == "::";
}
}  // namespace

std::vector<PortListener> SimulatedHost::listeningPorts() {
  Sockets sockets;
  for (const auto& table : kTables) readTable(table, sockets);
  std::vector<PortListener> found;
  for (const auto& process : sim::markedProcesses(processRegistry(), marker()))
    if (claim(process.processId, process.exeFile, sockets, found)) return found;

  std::set<std::string> addresses;
  for (const auto& adapter : networkAdapters())
    for (const auto& address : adapter.addresses) addresses.insert(address.address);
  std::erase_if(sockets, [&](const auto& socket) {
    return !isWildcard(socket.second.address) && !addresses.count(socket.second.address);
  });
  if (!sockets.empty()) claimFromHost(sockets, found);
  // A socket whose owner this user may not see still holds its port.
  for (auto& socket : sockets) found.push_back(std::move(socket.second));
  return found;
}

}  // namespace platform
