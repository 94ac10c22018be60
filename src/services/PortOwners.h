#pragma once
// Which programs hold the ports the server needs. Written on the seam's wide strings, without Qt,
// like the service routines.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/WindowsHost.h"

// The port on which workstations find the server; fixed, not a setting.
inline constexpr std::uint16_t kAutoDiscoveryPort = 15350;

struct ServerPort {
  platform::PortListener::Protocol protocol;
  std::uint16_t port;
  const char* purpose;  // what the server uses it for, as the settings name it
};

// One program holding one port (on one or more addresses).
struct PortOwner {
  ServerPort port;
  std::uint32_t processId = 0;
  std::wstring program;  // image file name; empty when the system does not say
};

// The owners of the given ports, in the order of the ports, each program once per port. Raises
// platform::OsError when the system's tables cannot be read.
std::vector<PortOwner> portOwners(const std::vector<ServerPort>& ports);
// Whether the image file name is one of the product's own programs that hold server ports: the
// server, and the database server that answers on the server port for it (letter case ignored).
bool isProductProgram(const std::wstring& image);
// Those owners that are not the product's own programs: the ones to blame for a conflict.
std::vector<PortOwner> ownersOutsideTheProduct(const std::vector<PortOwner>& owners);
// "Port 12600 is in use by <program> (process <pid>)."
std::wstring portInUseText(const PortOwner& owner);
