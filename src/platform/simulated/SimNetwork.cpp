// Network information of the simulated machine, pinned in its folder (network.conf).
#include "platform/Utf.h"
#include "platform/simulated/MachineStore.h"
#include "platform/simulated/SimulatedHost.h"

namespace platform {

void SimulatedHost::setNetwork(const std::vector<NetworkAdapter>& adapters,
                               const std::vector<std::string>& resolverAddresses) {
  std::vector<sim::Record> records;
  // Order carries the ownership: an adapter's addresses follow it directly, and networkAdapters
  // attaches an address to the last adapter read.
  for (const auto& adapter : adapters) {
    records.push_back({"adapter", toUtf8(adapter.name), adapter.loopback ? "1" : "0",
                       adapter.receiveOnly ? "1" : "0"});
    for (const auto& a : adapter.addresses)
      records.push_back({"address", a.address, a.ipv4 ? "4" : "6", a.preferred ? "1" : "0"});
  }
  for (const auto& address : resolverAddresses) records.push_back({"resolver", address});
  sim::writeRecords(folder_ / "network.conf", records);
}

std::vector<NetworkAdapter> SimulatedHost::networkAdapters() {
  std::vector<NetworkAdapter> adapters;
  for (auto& r : sim::readRecords(folder_ / "network.conf")) {
    // Pads short records with empty fields so that the indexes below exist; a missing flag then
    // reads as false. A resolver record is padded as well and matches neither test.
    r.resize(4);
    if (r[0] == "adapter") adapters.push_back({fromUtf8(r[1]), r[2] == "1", r[3] == "1", {}});
    // An address ahead of the first adapter has nothing to belong to and is dropped.
    if (r[0] == "address" && !adapters.empty())
      adapters.back().addresses.push_back({r[1], r[2] == "4", r[3] == "1"});
  }
  return adapters;
}

// Returns the resolver records; the adapters' own addresses are not included.
std::vector<std::string> SimulatedHost::ownHostAddresses() {
  std::vector<std::string> addresses;
  for (auto& r : sim::readRecords(folder_ / "network.conf"))
    if (r.size() >= 2 && r[0] == "resolver") addresses.push_back(r[1]);
  return addresses;
}

}  // namespace platform
