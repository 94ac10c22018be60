// Which programs listen on which ports: the simulated machine's listeners (its own processes on
// any address, this computer's other processes on the machine's addresses), and the routines
// that name the programs holding the server's ports.
#include <gtest/gtest.h>

#include <algorithm>

#include "services/PortOwners.h"
#include "services/ServerPorts.h"
#include "support/HeldPort.h"
#include "support/SettingsFiles.h"
#include "support/TestMachine.h"

namespace {
using platform::PortListener;

bool lists(const std::vector<PortListener>& listeners, PortListener::Protocol protocol,
           const std::string& address, std::uint16_t port, std::uint32_t processId,
           const std::wstring& name) {
  return std::any_of(listeners.begin(), listeners.end(), [&](const PortListener& l) {
    return l.protocol == protocol && l.address == address && l.port == port &&
           l.processId == processId && l.processName == name;
  });
}

bool listsPort(const std::vector<PortListener>& listeners, std::uint16_t port) {
  return std::any_of(listeners.begin(), listeners.end(),
                     [&](const PortListener& l) { return l.port == port; });
}

void writeServerPorts(TestMachine& machine, const std::string& serverPort,
                      const std::string& notificationsPort) {
  writeSettingsFile(machine, "Ringlark5Server.ini",
                    "[Server]\r\nServerPort=" + serverPort +
                        "\r\nNotificationsPort=" + notificationsPort + "\r\n");
}

// The machine's addresses are 127.0.0.1 and 127.0.0.2; 127.0.0.9 belongs to no machine.
TEST(ListeningPorts, OwnListenersOnTheMachinesAddressesCarryThisProcess) {
  TestMachine machine;
  for (auto protocol : {PortListener::Tcp, PortListener::Udp}) {
    SCOPED_TRACE(protocol == PortListener::Tcp ? "TCP" : "UDP");
    HeldPort onMachine(protocol, "127.0.0.2");
    HeldPort elsewhere(protocol, "127.0.0.9");
    const auto listeners = machine.host().listeningPorts();
    EXPECT_TRUE(
        lists(listeners, protocol, "127.0.0.2", onMachine.port(), ownProcessId(), ownImageName()));
    EXPECT_FALSE(listsPort(listeners, elsewhere.port()));
  }
}

TEST(ListeningPorts, ClosedListenerIsGone) {
  TestMachine machine;
  std::uint16_t port = 0;
  {
    HeldPort held(PortListener::Tcp, "127.0.0.2");
    port = held.port();
    ASSERT_TRUE(listsPort(machine.host().listeningPorts(), port));
  }
  EXPECT_FALSE(listsPort(machine.host().listeningPorts(), port));
}

// The server stand-in binds its notifications port on each of the machine's addresses; it is
// named as the machine's process list names it.
TEST(ListeningPorts, MachineProcessIsNamedByItsImage) {
  TestMachine machine;
  HeldPort free(PortListener::Udp, "127.0.0.9");  // a port nobody on the machine uses
  const std::uint16_t notifications = free.port();
  writeServerPorts(machine, "12600", std::to_string(notifications));
  machine.installStandin("Ringlark5Server.exe", L"C:\\Ringlark5Server\\Ringlark5Server.exe");
  const auto pid = machine.host().startProcess(L"C:\\Ringlark5Server\\Ringlark5Server.exe", {});
  for (const char* address : {"127.0.0.1", "127.0.0.2"})
    EXPECT_TRUE(waitUntil([&] {
      return lists(machine.host().listeningPorts(), PortListener::Udp, address, notifications, pid,
                   L"Ringlark5Server.exe");
    })) << address;
}

TEST(ServerPorts, ComeFromTheServersSettingsWithTheAutoDiscoveryPort) {
  TestMachine machine;
  const auto ports = [] {
    std::vector<std::pair<int, std::uint16_t>> found;
    for (const auto& port : serverPortsFromSettings()) found.emplace_back(port.protocol, port.port);
    return found;
  };
  using V = std::vector<std::pair<int, std::uint16_t>>;
  EXPECT_EQ(
      ports(),
      (V{{PortListener::Tcp, 12600}, {PortListener::Udp, 12601}, {PortListener::Udp, 15350}}));
  writeServerPorts(machine, "3050", "3051");
  EXPECT_EQ(ports(),
            (V{{PortListener::Tcp, 3050}, {PortListener::Udp, 3051}, {PortListener::Udp, 15350}}));
  writeServerPorts(machine, "0", "70000");  // no port the server could bind
  EXPECT_EQ(ports(), (V{{PortListener::Udp, 15350}}));
}

TEST(portOwners, NameEachProgramOncePerPortInThePortsOrder) {
  TestMachine machine;
  HeldPort tcpOnMachine(PortListener::Tcp, "127.0.0.2");
  HeldPort tcpOnLoopback(PortListener::Tcp, "127.0.0.1");
  HeldPort udp(PortListener::Udp, "127.0.0.2");
  HeldPort unrelated(PortListener::Udp, "127.0.0.9");
  // The same TCP port on the second address: one program, one owner.
  const std::vector<ServerPort> ports = {
      {PortListener::Udp, udp.port(), "Notifications Port"},
      {PortListener::Tcp, tcpOnMachine.port(), "Server Port"},
      {PortListener::Udp, tcpOnMachine.port(), "Same number, other protocol"},
      {PortListener::Udp, unrelated.port(), "Held off the machine"},
  };
  const auto owners = portOwners(ports);
  ASSERT_EQ(owners.size(), 2u);
  EXPECT_EQ(owners[0].port.port, udp.port());
  EXPECT_EQ(owners[1].port.port, tcpOnMachine.port());
  for (const auto& owner : owners) {
    EXPECT_EQ(owner.processId, ownProcessId());
    EXPECT_EQ(owner.program, ownImageName());
  }
  EXPECT_EQ(portInUseText(owners[1]), L"Port " + std::to_wstring(tcpOnMachine.port()) +
                                          L" is in use by " + ownImageName() + L" (process " +
                                          std::to_wstring(ownProcessId()) + L").");
  EXPECT_EQ(ownersOutsideTheProduct(owners).size(), 2u);
}

// The server and the database server answering on its port are the product's own: never blamed.
TEST(portOwners, TheProductsOwnProgramsAreNotBlamed) {
  const ServerPort port{PortListener::Tcp, 12600, "Server Port"};
  const std::vector<PortOwner> owners = {{port, 10, L"Ringlark5Server.exe"},
                                         {port, 11, L"postgres"},
                                         {port, 12, L"POSTGRES.EXE"},
                                         {port, 13, L"nc"},
                                         {port, 14, L""}};
  const auto others = ownersOutsideTheProduct(owners);
  ASSERT_EQ(others.size(), 2u);
  EXPECT_EQ(others[0].processId, 13u);
  EXPECT_EQ(others[1].processId, 14u);
}

TEST(portOwners, OwnerTheSystemDoesNotNameIsStillReported) {
  const ServerPort port{PortListener::Tcp, 12600, "Server Port"};
  EXPECT_EQ(portInUseText({port, 0, L""}), L"Port 12600 is in use by another program.");
  EXPECT_EQ(portInUseText({port, 4242, L""}),
            L"Port 12600 is in use by an unknown program (process 4242).");
}
}  // namespace
