// The firewall rules through the automation objects, as the firewall routines set them. Wine
// accepts rules without storing them, so only the calls' success and their errors can be seen.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/OsError.h"
#include "platform/WindowsHost.h"

namespace {
constexpr const wchar_t* kPolicyClass = L"HNetCfg.FwPolicy2";
constexpr const wchar_t* kRuleClass = L"HNetCfg.FWRule";
const std::wstring kName = L"Ringlark 5 Server (TCP-In)";

using Properties = std::vector<std::pair<std::wstring, platform::AutomationValue>>;

// The two orders of the firewall routines: inbound, and outbound with a port.
const Properties kInbound = {
    {L"Name", kName},
    {L"Description", std::wstring(L"Ringlark 5 Server")},
    {L"ApplicationName", std::wstring(L"C:\\Ringlark5Server\\Ringlark5Server.exe")},
    {L"Protocol", 6},
    {L"Enabled", true},
    {L"LocalPorts", std::wstring(L"12600")},
    {L"Profiles", 7},
    {L"Action", 1}};
const Properties kOutbound = {
    {L"Name", kName},
    {L"Description", std::wstring(L"Ringlark 5 Server")},
    {L"ApplicationName", std::wstring(L"C:\\Ringlark5Server\\Ringlark5Server.exe")},
    {L"Protocol", 17},
    {L"LocalPorts", std::wstring(L"15350")},
    {L"Direction", 2},
    {L"Enabled", true},
    {L"Grouping", std::wstring(L"Ringlark 5")},
    {L"Profiles", 7},
    {L"Action", 1}};

void addRule(const Properties& properties) {
  auto& host = platform::host();
  auto policy = host.createFirewallPolicy(kPolicyClass);
  auto rule = host.createFirewallRule(kRuleClass);
  for (const auto& [name, value] : properties) rule->put(name, value);
  policy->addRule(*rule);
}

TEST(Firewall, RulesAreAddedAndRemovedByName) {
  for (const auto* properties : {&kInbound, &kOutbound}) {
    EXPECT_NO_THROW(addRule(*properties));
    EXPECT_NO_THROW(platform::host().createFirewallPolicy(kPolicyClass)->removeRule(kName));
  }
}

TEST(Firewall, UnknownClassAndPropertyRaiseTheirCodes) {
  EXPECT_EQ(osErrorCode([] { platform::host().createFirewallRule(L"HNetCfg.NoSuchRule"); }),
            platform::kErrorInvalidClassString);
  auto rule = platform::host().createFirewallRule(kRuleClass);
  EXPECT_EQ(osErrorCode([&] { rule->put(L"NoSuchProperty", 1); }), platform::kErrorUnknownName);
}
}  // namespace
