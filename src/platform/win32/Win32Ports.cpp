// Sockets listening on local ports: the extended TCP table (listeners) and UDP table, IPv4 and
// IPv6, with the owning process ids, named through the process snapshot.
#include <winsock2.h>
// ws2tcpip.h and iphlpapi.h need winsock2.h first.
#include <iphlpapi.h>
#include <ws2tcpip.h>

#include <unordered_map>

#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Host.h"

namespace platform {
namespace {
// Sockets may open between the size query and the read: the table is read again at the new size.
constexpr int kTableAttempts = 4;

template <typename Read>
std::vector<ULONGLONG> readTable(Read read) {
  std::vector<ULONGLONG> buffer;  // 8-byte aligned, as the table rows need
  DWORD size = 0;
  DWORD status = read(nullptr, &size);
  for (int attempt = 0; status == ERROR_INSUFFICIENT_BUFFER && attempt < kTableAttempts;
       ++attempt) {
    buffer.assign(size / sizeof(ULONGLONG) + 1, 0);
    status = read(buffer.data(), &size);
  }
  // A system without IPv6 has no table for it.
  if (status == ERROR_NOT_SUPPORTED) return {};
  win32::check(LSTATUS(status));
  return buffer;
}

std::string text(int family, const void* bytes) {
  char buffer[INET6_ADDRSTRLEN] = {};
  return inet_ntop(family, bytes, buffer, sizeof buffer) ? buffer : "";
}

std::string localAddress(const MIB_TCPROW_OWNER_PID& row) {
  return text(AF_INET, &row.dwLocalAddr);
}
std::string localAddress(const MIB_UDPROW_OWNER_PID& row) {
  return text(AF_INET, &row.dwLocalAddr);
}
std::string localAddress(const MIB_TCP6ROW_OWNER_PID& row) {
  return text(AF_INET6, row.ucLocalAddr);
}
std::string localAddress(const MIB_UDP6ROW_OWNER_PID& row) {
  return text(AF_INET6, row.ucLocalAddr);
}

template <typename Table>
void appendRows(const std::vector<ULONGLONG>& buffer, PortListener::Protocol protocol,
                std::vector<PortListener>& listeners) {
  if (buffer.empty()) return;
  const auto* table = reinterpret_cast<const Table*>(buffer.data());
  for (DWORD i = 0; i < table->dwNumEntries; ++i) {
    const auto& row = table->table[i];
    listeners.push_back(
        {protocol, localAddress(row), ntohs(u_short(row.dwLocalPort)), row.dwOwningPid, {}});
  }
}

template <typename Table>
void appendTcp(ULONG family, std::vector<PortListener>& listeners) {
  appendRows<Table>(readTable([family](void* table, DWORD* size) {
                      return GetExtendedTcpTable(table, size, FALSE, family,
                                                 TCP_TABLE_OWNER_PID_LISTENER, 0);
                    }),
                    PortListener::Tcp, listeners);
}

template <typename Table>
void appendUdp(ULONG family, std::vector<PortListener>& listeners) {
  appendRows<Table>(readTable([family](void* table, DWORD* size) {
                      return GetExtendedUdpTable(table, size, FALSE, family, UDP_TABLE_OWNER_PID,
                                                 0);
                    }),
                    PortListener::Udp, listeners);
}
}  // namespace

std::vector<PortListener> Win32Host::listeningPorts() {
  std::vector<PortListener> listeners;
  appendTcp<MIB_TCPTABLE_OWNER_PID>(AF_INET, listeners);
  appendTcp<MIB_TCP6TABLE_OWNER_PID>(AF_INET6, listeners);
  appendUdp<MIB_UDPTABLE_OWNER_PID>(AF_INET, listeners);
  appendUdp<MIB_UDP6TABLE_OWNER_PID>(AF_INET6, listeners);
  std::unordered_map<std::uint32_t, std::wstring> names;
  for (auto& process : processSnapshot()) names[process.processId] = std::move(process.exeFile);
  for (auto& listener : listeners) {
    auto name = names.find(listener.processId);
    if (name != names.end()) listener.processName = name->second;
  }
  return listeners;
}

}  // namespace platform
