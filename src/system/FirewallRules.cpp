// Firewall rules through the firewall's automation objects, one new policy object a call.
#include "system/FirewallRules.h"

#include "platform/WindowsHost.h"

namespace {
constexpr const wchar_t* kPolicyClass = L"HNetCfg.FwPolicy2";
constexpr const wchar_t* kRuleClass = L"HNetCfg.FWRule";
constexpr std::int32_t kDirectionOutbound = 2;
constexpr std::int32_t kAllProfiles = 7;  // domain 1 + private 2 + public 4
constexpr std::int32_t kActionAllow = 1;
constexpr const wchar_t* kOutboundGroup = L"Ringlark 5";
}  // namespace

// The properties go in the order the firewall expects; Protocol always precedes LocalPorts.
void addFirewallRule(const FirewallRuleKind& kind, const std::wstring& name,
                     const std::wstring& description, const std::wstring& path, std::int32_t port) {
  auto& host = platform::host();
  auto policy = host.createFirewallPolicy(kPolicyClass);
  auto rule = host.createFirewallRule(kRuleClass);
  rule->put(L"Name", name);
  rule->put(L"Description", description);
  rule->put(L"ApplicationName", path);
  rule->put(L"Protocol", kind.protocol);
  const std::wstring ports = std::to_wstring(port);
  if (!kind.outbound) {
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

void removeFirewallRule(const std::wstring& name) {
  platform::host().createFirewallPolicy(kPolicyClass)->removeRule(name);
}
