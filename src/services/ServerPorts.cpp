#include "services/ServerPorts.h"

#include "settingsfiles/SettingKeys.h"
#include "settingsfiles/SettingsFiles.h"

namespace {
constexpr int kHighestPort = 65535;

struct PortSetting {
  const Setting<qint32>& row;
  platform::PortListener::Protocol protocol;
  const char* purpose;
};

const PortSetting kPortSettings[] = {
    {keys::serverPort, platform::PortListener::Tcp, "Server Port"},
    {keys::notificationsPort, platform::PortListener::Udp, "Notifications Port"},
};
}  // namespace

std::vector<ServerPort> serverPortsFromSettings() {
  SettingsFiles settings;
  std::vector<ServerPort> ports;
  for (const auto& setting : kPortSettings) {
    const qint32 port = settings.read(setting.row);
    if (port > 0 && port <= kHighestPort)
      ports.push_back({setting.protocol, std::uint16_t(port), setting.purpose});
  }
  ports.push_back({platform::PortListener::Udp, kAutoDiscoveryPort, "AutoDiscovery Port"});
  return ports;
}
