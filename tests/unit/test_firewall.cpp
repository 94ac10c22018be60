// Firewall rule routines: the properties reach the rule object in the order the firewall needs.
#include <gtest/gtest.h>

#include "platform/OsError.h"
#include "support/TestMachine.h"
#include "system/SystemRoutines.h"

namespace {
using Properties = platform::SimulatedHost::RuleProperties;
const QString kPath = "C:\\Ringlark5Server\\Ringlark5Server.exe";
const std::wstring kPathW = kPath.toStdWString();

TEST(FirewallRules, EachKindSetsItsPropertiesInOrder) {
  struct Case {
    FirewallRuleKind kind;
    std::int32_t port;
    Properties expected;
  };
  const std::vector<Case> cases = {
      {kInboundTCPRule,
       12600,
       {{L"Name", L"R"},
        {L"Description", L"D"},
        {L"ApplicationName", kPathW},
        {L"Protocol", 6},
        {L"Enabled", true},
        {L"LocalPorts", L"12600"},
        {L"Profiles", 7},
        {L"Action", 1}}},
      {kInboundUDPRule,
       0,  // inbound rules always restrict the port
       {{L"Name", L"R"},
        {L"Description", L"D"},
        {L"ApplicationName", kPathW},
        {L"Protocol", 17},
        {L"Enabled", true},
        {L"LocalPorts", L"0"},
        {L"Profiles", 7},
        {L"Action", 1}}},
      {kOutboundUDPRule,
       15350,
       {{L"Name", L"R"},
        {L"Description", L"D"},
        {L"ApplicationName", kPathW},
        {L"Protocol", 17},
        {L"LocalPorts", L"15350"},
        {L"Direction", 2},
        {L"Enabled", true},
        {L"Grouping", L"Ringlark 5"},
        {L"Profiles", 7},
        {L"Action", 1}}},
      {kOutboundTCPRule,
       0,
       {{L"Name", L"R"},
        {L"Description", L"D"},
        {L"ApplicationName", kPathW},
        {L"Protocol", 6},
        {L"Direction", 2},
        {L"Enabled", true},
        {L"Grouping", L"Ringlark 5"},
        {L"Profiles", 7},
        {L"Action", 1}}},
  };
  for (const auto& c : cases) {
    TestMachine machine;
    addFirewallRule(c.kind, "R", "D", kPath, c.port);
    auto rules = machine.host().firewallRules();
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0], c.expected);
  }
}

TEST(FirewallRules, SameNameTwiceGivesTwoRulesAndRemoveTakesThemAway) {
  TestMachine machine;
  addFirewallRule(kInboundTCPRule, "Ringlark 5 Server TCP", "D", kPath, 12600);
  addFirewallRule(kInboundTCPRule, "Ringlark 5 Server TCP", "D", kPath, 12600);
  addFirewallRule(kOutboundTCPRule, "Other", "D", kPath, 12600);
  EXPECT_EQ(machine.host().firewallRules().size(), 3u);
  removeFirewallRule("Ringlark 5 Server TCP");
  removeFirewallRule("Not There");
  ASSERT_EQ(machine.host().firewallRules().size(), 1u);
  EXPECT_EQ(machine.host().firewallRules()[0][0].second, platform::AutomationValue(L"Other"));
}

TEST(FirewallRules, RefusedWithoutAdministratorWithTheSystemText) {
  TestMachine machine;
  machine.host().setAdministrator(false);
  for (auto change : {+[] { addFirewallRule(kOutboundUDPRule, "R", "D", kPath, 12601); },
                      +[] { removeFirewallRule("R"); }}) {
    try {
      change();
      ADD_FAILURE() << "the change was accepted";
    } catch (const platform::OsError& error) {
      EXPECT_EQ(error.code(), 5u);
      EXPECT_EQ(error.systemText(), "Access is denied.");
    }
  }
  EXPECT_TRUE(machine.host().firewallRules().empty());
}

TEST(FirewallRules, PortsBeforeTheProtocolAreRefused) {
  TestMachine machine;
  auto rule = machine.host().createFirewallRule(L"HNetCfg.FWRule");
  EXPECT_THROW(rule->put(L"LocalPorts", L"12600"), platform::OsError);
  EXPECT_THROW(machine.host().createFirewallPolicy(L"HNetCfg.NoSuchPolicy"), platform::OsError);
}

}  // namespace
