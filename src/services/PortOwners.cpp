#include "services/PortOwners.h"

#include <algorithm>
#include <iterator>

#include "platform/Utf.h"

namespace {
bool holds(const platform::PortListener& listener, const ServerPort& port) {
  return listener.protocol == port.protocol && listener.port == port.port;
}

bool sameOwner(const PortOwner& a, const PortOwner& b) {
  return a.port.protocol == b.port.protocol && a.port.port == b.port.port &&
         a.processId == b.processId;
}
}  // namespace

std::vector<PortOwner> portOwners(const std::vector<ServerPort>& ports) {
  const auto listeners = platform::host().listeningPorts();
  std::vector<PortOwner> owners;
  for (const auto& port : ports)
    for (const auto& listener : listeners) {
      PortOwner owner{port, listener.processId, listener.processName};
      // A program listening on several addresses holds the port once.
      if (holds(listener, port) &&
          std::none_of(owners.begin(), owners.end(),
                       [&](const PortOwner& known) { return sameOwner(known, owner); }))
        owners.push_back(std::move(owner));
    }
  return owners;
}

bool isProductProgram(const std::wstring& image) {
  // The PostgreSQL server is the product's database engine on this system's installations.
  static const wchar_t* const kProductImages[] = {L"ringlark5server.exe", L"postgres",
                                                  L"postgres.exe"};
  return std::any_of(std::begin(kProductImages), std::end(kProductImages), [&](const wchar_t* own) {
    return platform::sameTextIgnoringCase(image, own);
  });
}

std::vector<PortOwner> ownersOutsideTheProduct(const std::vector<PortOwner>& owners) {
  std::vector<PortOwner> others;
  std::copy_if(owners.begin(), owners.end(), std::back_inserter(others),
               [](const PortOwner& owner) { return !isProductProgram(owner.program); });
  return others;
}

// An owner this user may not look at is still named, as another program.
std::wstring portInUseText(const PortOwner& owner) {
  const std::wstring port = std::to_wstring(owner.port.port);
  if (owner.processId == 0 && owner.program.empty())
    return L"Port " + port + L" is in use by another program.";
  const std::wstring program = owner.program.empty() ? L"an unknown program" : owner.program;
  return L"Port " + port + L" is in use by " + program + L" (process " +
         std::to_wstring(owner.processId) + L").";
}
