// The firewall's automation objects, created by ProgID and bound at compile time (Wine's
// objects answer no calls by name). Properties are still set by name, one call each in the
// caller's order, with the conversions automation would make.
#include "platform/win32/Win32Com.h"
// initguid.h before netfw.h: the firewall's interface IDs are not in libuuid.
#include <initguid.h>
#include <netfw.h>

#include "platform/Utf.h"
#include "platform/win32/Win32Host.h"

namespace platform {
namespace {
using win32::ComPtr;

template <auto Setter>
HRESULT putText(INetFwRule& rule, VARIANT& value) {
  return (rule.*Setter)(value.bstrVal);
}

template <auto Setter, class Number = LONG>
HRESULT putNumber(INetFwRule& rule, VARIANT& value) {
  return (rule.*Setter)(Number(value.lVal));
}

template <auto Setter>
HRESULT putFlag(INetFwRule& rule, VARIANT& value) {
  return (rule.*Setter)(value.boolVal);
}

struct RuleProperty {
  const wchar_t* name;
  VARTYPE type;
  HRESULT (*put)(INetFwRule&, VARIANT&);
};

const RuleProperty kRuleProperties[] = {
    {L"Name", VT_BSTR, putText<&INetFwRule::put_Name>},
    {L"Description", VT_BSTR, putText<&INetFwRule::put_Description>},
    {L"ApplicationName", VT_BSTR, putText<&INetFwRule::put_ApplicationName>},
    {L"ServiceName", VT_BSTR, putText<&INetFwRule::put_ServiceName>},
    {L"Protocol", VT_I4, putNumber<&INetFwRule::put_Protocol>},
    {L"LocalPorts", VT_BSTR, putText<&INetFwRule::put_LocalPorts>},
    {L"RemotePorts", VT_BSTR, putText<&INetFwRule::put_RemotePorts>},
    {L"LocalAddresses", VT_BSTR, putText<&INetFwRule::put_LocalAddresses>},
    {L"RemoteAddresses", VT_BSTR, putText<&INetFwRule::put_RemoteAddresses>},
    {L"Direction", VT_I4, putNumber<&INetFwRule::put_Direction, NET_FW_RULE_DIRECTION>},
    {L"InterfaceTypes", VT_BSTR, putText<&INetFwRule::put_InterfaceTypes>},
    {L"Enabled", VT_BOOL, putFlag<&INetFwRule::put_Enabled>},
    {L"Grouping", VT_BSTR, putText<&INetFwRule::put_Grouping>},
    {L"Profiles", VT_I4, putNumber<&INetFwRule::put_Profiles>},
    {L"EdgeTraversal", VT_BOOL, putFlag<&INetFwRule::put_EdgeTraversal>},
    {L"Action", VT_I4, putNumber<&INetFwRule::put_Action, NET_FW_ACTION>},
};

// Member names of automation objects are compared without regard to case.
const RuleProperty& propertyNamed(const std::wstring& name) {
  for (const auto& property : kRuleProperties)
    if (sameTextIgnoringCase(name, property.name)) return property;
  throw win32::comError(DISP_E_UNKNOWNNAME);
}

class Win32FirewallRule : public FirewallRule {
 public:
  explicit Win32FirewallRule(const std::wstring& progId)
      : rule_(win32::createByProgId<INetFwRule>(progId, IID_INetFwRule)) {}

  void put(const std::wstring& name, const AutomationValue& value) override {
    const RuleProperty& property = propertyNamed(name);
    win32::Variant argument(value);
    argument.coerce(property.type);
    win32::checkCom(property.put(*rule_, argument.value));
  }
  INetFwRule* object() const { return rule_.get(); }

 private:
  win32::ComApartment apartment_;  // first: initialised before the object, released after it
  ComPtr<INetFwRule> rule_;
};

class Win32FirewallPolicy : public FirewallPolicy {
 public:
  explicit Win32FirewallPolicy(const std::wstring& progId)
      : policy_(win32::createByProgId<INetFwPolicy2>(progId, IID_INetFwPolicy2)) {}

  void addRule(FirewallRule& rule) override {
    win32::checkCom(rules()->Add(dynamic_cast<Win32FirewallRule&>(rule).object()));
  }

  void removeRule(const std::wstring& name) override {
    win32::Variant text{AutomationValue(name)};
    win32::checkCom(rules()->Remove(text.value.bstrVal));
  }

 private:
  ComPtr<INetFwRules> rules() {
    INetFwRules* rules = nullptr;
    win32::checkCom(policy_->get_Rules(&rules));
    return ComPtr<INetFwRules>(rules);
  }

  win32::ComApartment apartment_;
  ComPtr<INetFwPolicy2> policy_;
};
}  // namespace

std::unique_ptr<FirewallPolicy> Win32Host::createFirewallPolicy(const std::wstring& progId) {
  return std::make_unique<Win32FirewallPolicy>(progId);
}

std::unique_ptr<FirewallRule> Win32Host::createFirewallRule(const std::wstring& progId) {
  return std::make_unique<Win32FirewallRule>(progId);
}

}  // namespace platform
