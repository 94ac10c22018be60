// Firewall rules through the firewall's automation objects, one new policy object a call.
#include "common/CommonMethods.h"
#include "common/WideText.h"
#include "platform/WindowsHost.h"

namespace {
constexpr const wchar_t* kPolicyClass = L"HNetCfg.FwPolicy2";
constexpr const wchar_t* kRuleClass = L"HNetCfg.FWRule";
constexpr std::int32_t kProtocolTcp = 6, kProtocolUdp = 17;
constexpr std::int32_t kDirectionOutbound = 2;
constexpr std::int32_t kAllProfiles = 7;  // domain 1 + private 2 + public 4
constexpr std::int32_t kActionAllow = 1;
constexpr const wchar_t* kOutboundGroup = L"Ringlark 5";

enum class Direction { Inbound, Outbound };

// The properties go in the order the firewall expects; Protocol always precedes LocalPorts.
void addRule(Direction direction, std::int32_t protocol, const QString& name,
             const QString& description, const QString& path, std::int32_t port) {
  auto& host = platform::host();
  auto policy = host.createFirewallPolicy(kPolicyClass);
  auto rule = host.createFirewallRule(kRuleClass);
  rule->put(L"Name", wide(name));
  rule->put(L"Description", wide(description));
  rule->put(L"ApplicationName", wide(path));
  rule->put(L"Protocol", protocol);
  const std::wstring ports = std::to_wstring(port);
  if (direction == Direction::Inbound) {
    rule->put(L"Enabled", true);
    rule->put(L"LocalPorts", ports);
  } else {
    if (port > 0) rule->put(L"LocalPorts", ports);
    rule->put(L"Direction", kDirectionOutbound);
    rule->put(L"Enabled", true);
    rule->put(L"Grouping", std::wstring(kOutboundGroup));
  }
  rule->put(L"Profiles", kAllProfiles);
  rule->put(L"Action", kActionAllow);
  policy->addRule(*rule);
}
}  // namespace

void AddInboundTCPRule(const QString& name, const QString& description, const QString& path,
                       std::int32_t port) {
  addRule(Direction::Inbound, kProtocolTcp, name, description, path, port);
}

void AddInboundUDPRule(const QString& name, const QString& description, const QString& path,
                       std::int32_t port) {
  addRule(Direction::Inbound, kProtocolUdp, name, description, path, port);
}

void AddOutboundTCPRule(const QString& name, const QString& description, const QString& path,
                        std::int32_t port) {
  addRule(Direction::Outbound, kProtocolTcp, name, description, path, port);
}

void AddOutboundUDPRule(const QString& name, const QString& description, const QString& path,
                        std::int32_t port) {
  addRule(Direction::Outbound, kProtocolUdp, name, description, path, port);
}

void RemoveFirewallRule(const QString& name) {
  platform::host().createFirewallPolicy(kPolicyClass)->removeRule(wide(name));
}
