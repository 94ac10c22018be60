#pragma once
// Firewall rules through the firewall's automation objects. Written on the seam's wide strings,
// without Qt; the windows call them through SystemRoutines.h. Both raise platform::OsError with
// the system's message on failure.
#include <cstdint>
#include <string>

// What sets the rules apart: their direction and protocol.
struct FirewallRuleKind {
  bool outbound;
  std::int32_t protocol;  // IP protocol number
};

inline constexpr FirewallRuleKind kInboundTCPRule{false, 6};
inline constexpr FirewallRuleKind kInboundUDPRule{false, 17};
inline constexpr FirewallRuleKind kOutboundTCPRule{true, 6};
inline constexpr FirewallRuleKind kOutboundUDPRule{true, 17};

// An allowing rule for all profiles. An inbound rule always restricts the local port; an outbound
// one only for a port above 0, and it joins the product's rule group.
void addFirewallRule(const FirewallRuleKind& kind, const std::wstring& name,
                     const std::wstring& description, const std::wstring& path, std::int32_t port);
// Removes every rule of that name; none is no error.
void removeFirewallRule(const std::wstring& name);
