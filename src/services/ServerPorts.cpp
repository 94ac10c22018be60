#include "services/ServerPorts.h"

#include "settingsfiles/SettingKeys.h"
#include "settingsfiles/SettingsFiles.h"

namespace {
constexpr int kHighestPort = 65535;

struct PortSetting {
  const SettingRow& row;
  platform::PortListener::Protocol protocol;
  const char* purpose;
};

const PortSetting kPortSettings[] = {
    {keys::ServerPort, platform::PortListener::Tcp, "Server Port"},
    {keys::NotificationsPort, platform::PortListener::Udp, "Notifications Port"},
};
}  // namespace

std::vector<ServerPort> serverPortsFromSettings() {
  SettingsFiles settings;
  std::vector<ServerPort> ports;
  for (const auto& setting : kPortSettings) {
    const qint32 port = std::get<qint32>(settings.read(setting.row));
    if (port > 0 && port <= kHighestPort)
      ports.push_back({setting.protocol, std::uint16_t(port), setting.purpose});
  }
  ports.push_back({platform::PortListener::Udp, kAutoDiscoveryPort, "AutoDiscovery Port"});
  return ports;
}
