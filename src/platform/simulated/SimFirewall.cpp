// The firewall policy of the simulated machine: rules with their properties in the order set,
// kept in firewall.conf. Changes need an administrator, as on Windows.
#include <algorithm>
#include <array>

#include "platform/Utf.h"
#include "platform/simulated/MachineStore.h"
#include "platform/simulated/SimulatedHost.h"

namespace platform {
namespace {
constexpr const wchar_t* kPolicyProgId = L"HNetCfg.FwPolicy2";
constexpr const wchar_t* kRuleProgId = L"HNetCfg.FWRule";
constexpr std::int32_t kProtocolAny = 256;
const std::array<const wchar_t*, 14> kRuleProperties = {
    L"Name",       L"Description", L"ApplicationName", L"ServiceName",     L"Protocol",
    L"LocalPorts", L"RemotePorts", L"LocalAddresses",  L"RemoteAddresses", L"Direction",
    L"Enabled",    L"Grouping",    L"Profiles",        L"Action"};

// The prefix keeps the type through the text file: the number 17 is stored as i:17, true as b:1
// and the text 17 as s:17.
std::string encode(const AutomationValue& value) {
  if (auto text = std::get_if<std::wstring>(&value)) return "s:" + toUtf8(*text);
  if (auto number = std::get_if<std::int32_t>(&value)) return "i:" + std::to_string(*number);
  return std::get<bool>(value) ? "b:1" : "b:0";
}

// Reverses encode: i:17 loses its two-character prefix and parses to the number 17, while a number
// that does not parse raises the corrupted-file error. Text without an i: or b: prefix is taken as
// a string, again from the third character on.
AutomationValue decode(const std::string& text) {
  std::string body = text.size() > 2 ? text.substr(2) : "";
  if (text.rfind("i:", 0) == 0) return sim::parseSigned(body);
  if (text.rfind("b:", 0) == 0) return body == "1";
  return fromUtf8(body);
}

class SimRule : public FirewallRule {
 public:
  void put(const std::wstring& property, const AutomationValue& value) override {
    auto known = std::find_if(kRuleProperties.begin(), kRuleProperties.end(),
                              [&](const wchar_t* p) { return property == p; });
    if (known == kRuleProperties.end()) throw sim::windowsError(kErrorUnknownName);
    // Ports only mean something for TCP and UDP; Windows refuses them before the protocol.
    if ((property == L"LocalPorts" || property == L"RemotePorts") && protocol_ == kProtocolAny)
      throw sim::windowsError(kErrorInvalidParameter);
    if (property == L"Protocol") {
      const auto* protocol = std::get_if<std::int32_t>(&value);
      if (!protocol) throw sim::windowsError(kErrorInvalidParameter);
      // Kept apart from the property list so that the port check sees the latest protocol. Setting
      // it to 6 admits ports from then on; setting it back to 256 refuses them again.
      protocol_ = *protocol;
    }
    properties_.push_back({property, value});
  }

  // Flattens the rule into alternating names and encoded values, such as Name, s:Web, Protocol,
  // i:6. ruleName and firewallRules step through the fields in pairs and rely on this layout.
  sim::Record record() const {
    sim::Record r;
    for (const auto& [name, value] : properties_) {
      r.push_back(toUtf8(name));
      r.push_back(encode(value));
    }
    return r;
  }

 private:
  std::int32_t protocol_ = kProtocolAny;
  SimulatedHost::RuleProperties properties_;
};

std::wstring ruleName(const sim::Record& r) {
  // The bound i + 1 ensures that a name has a value after it: with five fields the pairs start at
  // 0 and 2, and the fifth is ignored.
  for (std::size_t i = 0; i + 1 < r.size(); i += 2) {
    if (r[i] != "Name") continue;
    const AutomationValue name = decode(r[i + 1]);
    if (const auto* text = std::get_if<std::wstring>(&name)) return *text;
    throw sim::windowsError(kErrorFileCorrupt);
  }
  // A rule without a name counts as having an empty one, so removeRule with an empty name matches
  // it.
  return {};
}

class SimPolicy : public FirewallPolicy {
 public:
  explicit SimPolicy(SimulatedHost& machine) : machine_(machine) {}

  void addRule(FirewallRule& rule) override {
    machine_.requireAdministrator();
    // The cast throws std::bad_cast for a rule of another class, before anything is written.
    sim::appendRecord(file(), dynamic_cast<SimRule&>(rule).record());
  }

  void removeRule(const std::wstring& name) override {
    machine_.requireAdministrator();
    auto records = sim::readRecords(file());
    std::erase_if(records,
                  [&](const sim::Record& r) { return sameTextIgnoringCase(ruleName(r), name); });
    sim::writeRecords(file(), records);
  }

 private:
  std::filesystem::path file() const { return machine_.folder() / "firewall.conf"; }
  SimulatedHost& machine_;
};
}  // namespace

std::unique_ptr<FirewallPolicy> SimulatedHost::createFirewallPolicy(const std::wstring& progId) {
  if (!sameTextIgnoringCase(progId, kPolicyProgId))
    throw sim::windowsError(kErrorInvalidClassString);
  return std::make_unique<SimPolicy>(*this);
}

std::unique_ptr<FirewallRule> SimulatedHost::createFirewallRule(const std::wstring& progId) {
  if (!sameTextIgnoringCase(progId, kRuleProgId)) throw sim::windowsError(kErrorInvalidClassString);
  return std::make_unique<SimRule>();
}

std::vector<SimulatedHost::RuleProperties> SimulatedHost::firewallRules() const {
  std::vector<RuleProperties> rules;
  for (const auto& r : sim::readRecords(folder_ / "firewall.conf")) {
    RuleProperties properties;
    for (std::size_t i = 0; i + 1 < r.size(); i += 2)
      properties.push_back({fromUtf8(r[i]), decode(r[i + 1])});
    rules.push_back(properties);
  }
  return rules;
}

}  // namespace platform
