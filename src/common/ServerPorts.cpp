#include "common/ServerPorts.h"

#include "common/IniSettings.h"

namespace {
constexpr int kHighestPort = 65535;

struct PortSetting {
  const char* key;
  int defaultPort;
  platform::PortListener::Protocol protocol;
  const char* purpose;
};

const PortSetting kPortSettings[] = {
    {"ServerPort", 12600, platform::PortListener::Tcp, "Server Port"},
    {"NotificationsPort", 12601, platform::PortListener::Udp, "Notifications Port"},
};
}  // namespace

std::vector<ServerPort> ServerPortsFromSettings() {
  TIniSettings settings(QStringLiteral("Ringlark5Server.ini"));
  std::vector<ServerPort> ports;
  for (const auto& setting : kPortSettings) {
    const int port = settings.ReadInteger(QStringLiteral("Server"),
                                          QString::fromLatin1(setting.key), setting.defaultPort);
    if (port > 0 && port <= kHighestPort)
      ports.push_back({setting.protocol, std::uint16_t(port), setting.purpose});
  }
  ports.push_back({platform::PortListener::Udp, kAutoDiscoveryPort, "AutoDiscovery Port"});
  return ports;
}
