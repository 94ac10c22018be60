// Network information: the adapters with their unicast addresses, and the resolver's IPv4
// addresses of the computer's own host name.
#include <winsock2.h>
// ws2tcpip.h and iphlpapi.h need winsock2.h first.
#include <iphlpapi.h>
#include <ws2tcpip.h>

#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Host.h"

namespace platform {
namespace {
constexpr ULONG kAdapterFlags =
    GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
// The size the documentation suggests for a first try, and how often to grow the buffer when
// adapters appear between two calls.
constexpr ULONG kFirstAdapterBuffer = 15000;
constexpr int kAdapterAttempts = 3;
constexpr std::size_t kHostNameLength = 256;  // the longest name gethostname returns

std::string addressText(const SOCKADDR* address) {
  char text[INET6_ADDRSTRLEN] = {};
  const void* bytes =
      address->sa_family == AF_INET
          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(address)->sin_addr)
          : &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
  if (!inet_ntop(address->sa_family, bytes, text, sizeof text)) return {};
  return text;
}

NetworkAdapter adapterOf(const IP_ADAPTER_ADDRESSES& entry) {
  NetworkAdapter adapter{entry.FriendlyName ? entry.FriendlyName : L"",
                         entry.IfType == IF_TYPE_SOFTWARE_LOOPBACK,
                         (entry.Flags & IP_ADAPTER_RECEIVE_ONLY) != 0,
                         {}};
  for (auto* unicast = entry.FirstUnicastAddress; unicast; unicast = unicast->Next) {
    const SOCKADDR* address = unicast->Address.lpSockaddr;
    adapter.addresses.push_back({addressText(address), address->sa_family == AF_INET,
                                 unicast->DadState == IpDadStatePreferred});
  }
  return adapter;
}

class WinsockSession {
 public:
  WinsockSession() {
    WSADATA data;
    if (int code = WSAStartup(MAKEWORD(2, 2), &data)) throw win32::error(DWORD(code));
  }
  ~WinsockSession() { WSACleanup(); }
  WinsockSession(const WinsockSession&) = delete;
  WinsockSession& operator=(const WinsockSession&) = delete;
};
}  // namespace

std::vector<NetworkAdapter> Win32Host::networkAdapters() {
  std::vector<ULONGLONG> buffer;  // 8-byte aligned, as the adapter records need
  ULONG size = kFirstAdapterBuffer;
  ULONG status = ERROR_BUFFER_OVERFLOW;
  for (int attempt = 0; attempt < kAdapterAttempts && status == ERROR_BUFFER_OVERFLOW; ++attempt) {
    buffer.resize(size / sizeof(ULONGLONG) + 1);
    status = GetAdaptersAddresses(AF_UNSPEC, kAdapterFlags, nullptr,
                                  reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
  }
  if (status == ERROR_NO_DATA) return {};
  win32::check(LSTATUS(status));
  std::vector<NetworkAdapter> adapters;
  for (auto* entry = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); entry;
       entry = entry->Next)
    adapters.push_back(adapterOf(*entry));
  return adapters;
}

// A name the resolver cannot resolve gives no addresses; only a failure of the system raises.
std::vector<std::string> Win32Host::ownHostAddresses() {
  WinsockSession session;
  char name[kHostNameLength] = {};
  if (gethostname(name, sizeof name) != 0) throw win32::error(DWORD(WSAGetLastError()));
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;  // one entry per address, not one per socket type
  addrinfo* found = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &found) != 0) return {};
  std::vector<std::string> addresses;
  for (auto* entry = found; entry; entry = entry->ai_next)
    addresses.push_back(addressText(entry->ai_addr));
  freeaddrinfo(found);
  return addresses;
}

}  // namespace platform
