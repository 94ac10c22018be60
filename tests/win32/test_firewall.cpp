// The firewall routines through the automation objects. Wine accepts rules without storing them,
// so only the calls' success and their errors can be seen; the properties each kind sets are
// checked on the simulated machine.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/OsError.h"
#include "platform/WindowsHost.h"
#include "system/FirewallRules.h"

namespace {
constexpr const wchar_t* kRuleClass = L"HNetCfg.FWRule";
const std::wstring kName = L"Ringlark 5 Server (TCP-In)";
const std::wstring kPath = L"C:\\Ringlark5Server\\Ringlark5Server.exe";

TEST(Firewall, RulesOfEachKindAreAddedAndRemovedByName) {
  const struct {
    FirewallRuleKind kind;
    std::int32_t port;
  } cases[] = {{kInboundTCPRule, 12600},
               {kInboundUDPRule, 15350},
               {kOutboundTCPRule, 12600},
               {kOutboundUDPRule, 12601},
               {kOutboundTCPRule, 0}};
  for (const auto& c : cases) {
    EXPECT_NO_THROW(addFirewallRule(c.kind, kName, L"Ringlark 5 Server", kPath, c.port))
        << c.kind.outbound << " " << c.kind.protocol << " " << c.port;
    EXPECT_NO_THROW(removeFirewallRule(kName));
  }
}

TEST(Firewall, UnknownClassAndPropertyRaiseTheirCodes) {
  EXPECT_EQ(osErrorCode([] { platform::host().createFirewallRule(L"HNetCfg.NoSuchRule"); }),
            platform::kErrorInvalidClassString);
  auto rule = platform::host().createFirewallRule(kRuleClass);
  EXPECT_EQ(osErrorCode([&] { rule->put(L"NoSuchProperty", 1); }), platform::kErrorUnknownName);
}
}  // namespace
