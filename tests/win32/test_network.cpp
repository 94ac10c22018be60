// The adapter list as the local address detection walks it. Only the loopback adapter is
// certain on every machine; the resolver is not asked, since its answer for the own host name
// may come from outside this computer.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/WindowsHost.h"

namespace {
TEST(NetworkAdapters, LoopbackAdapterIsMarkedWithItsPreferredAddress) {
  auto adapters = platform::host().networkAdapters();
  auto loopback = std::find_if(adapters.begin(), adapters.end(),
                               [](const platform::NetworkAdapter& a) { return a.loopback; });
  ASSERT_NE(loopback, adapters.end());
  EXPECT_FALSE(loopback->receiveOnly);
  EXPECT_TRUE(std::any_of(loopback->addresses.begin(), loopback->addresses.end(),
                          [](const platform::UnicastAddress& a) {
                            return a.address == "127.0.0.1" && a.ipv4 && a.preferred;
                          }));
}
}  // namespace
