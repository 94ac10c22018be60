// Service control routines against services and processes of a simulated machine.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <latch>
#include <thread>

#include "platform/OsError.h"
#include "platform/simulated/MachineStore.h"
#include "platform/simulated/SimProcesses.h"
#include "services/ServiceManagementQt.h"
#include "support/OsErrorCode.h"
#include "support/StandinHangs.h"
#include "support/TestMachine.h"

namespace {
const std::wstring kServerExe = L"C:\\Ringlark5Server\\Ringlark5Server.exe";
const QString kServerService = QStringLiteral("Ringlark 5 Server");
const QString kServerImage = QStringLiteral("ringlark5server.exe");

class ServiceRoutines : public ::testing::Test {
 protected:
  void SetUp() override { machine.installStandin("Ringlark5Server.exe", kServerExe); }

  void runAndWait(const std::vector<std::wstring>& arguments) {
    auto pid = machine.host().startProcess(kServerExe, arguments);
    ASSERT_TRUE(waitUntil([&] {
      for (const auto& p : machine.host().processSnapshot())
        if (p.processId == pid) return false;
      return true;
    }));
  }

  bool serverRunning() { return isProcessRunning(kServerImage); }
  bool serverReportsRunning() {
    return machine.serviceReportsRunning(kServerService.toStdWString());
  }

  TestMachine machine;
};

TEST_F(ServiceRoutines, InstalledServiceStartsAndStopsWithWindowsErrors) {
  EXPECT_FALSE(isServiceInstalled(kServerService));
  runAndWait({L"/install"});
  EXPECT_TRUE(isServiceInstalled(kServerService));
  EXPECT_FALSE(serverRunning());

  startServiceByName(kServerService);
  EXPECT_TRUE(serverRunning());
  EXPECT_EQ(osErrorCode([] { startServiceByName(kServerService); }), 1056u);
  ASSERT_TRUE(serverReportsRunning());

  stopServiceByName(kServerService);
  EXPECT_TRUE(waitUntil([&] { return !serverRunning(); }));
  EXPECT_EQ(osErrorCode([] { stopServiceByName(kServerService); }), 1062u);
  EXPECT_TRUE(isServiceInstalled(kServerService));
}

// A hung service answered as Windows' manager answers it: frozen before it can act on the stop
// (SIGSTOP), the stop fails with 1053 after the control wait and the service stays running; stuck
// once it said it stops, it is stop-pending and a second stop is refused with 1061; stuck in its
// start, it is start-pending and accepts no stop. Ending the process settles each.
TEST_F(ServiceRoutines, AHungServiceIsAnsweredAsWindowsAnswersIt) {
  using std::chrono::milliseconds;
  constexpr milliseconds kWait{400};
  machine.host().setServiceControlWait(kWait);
  runAndWait({L"/install"});
  const struct {
    const char* hangs;  // "": frozen by the test before the stop
    std::uint32_t before, firstStop, after, secondStop;
  } cases[] = {
      {"", platform::kServiceRunning, 1053, platform::kServiceRunning, 1053},
      {"stopping", platform::kServiceRunning, 0, platform::kServiceStopPending, 1061},
      {"starting", platform::kServiceStartPending, 1061, platform::kServiceStartPending, 1061},
  };
  const std::wstring name = kServerService.toStdWString();
  for (const auto& hung : cases) {
    SCOPED_TRACE(*hung.hangs ? hung.hangs : "frozen");
    {
      StandinHangs hangs(hung.hangs);
      startServiceByName(kServerService);
    }
    ASSERT_TRUE(
        waitUntil([&] { return queryServiceStatusByName(name).currentState == hung.before; }));
    const std::uint32_t pid = queryServiceStatusByName(name).processId;
    ASSERT_NE(pid, 0u);
    if (!*hung.hangs) {
      ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
    }
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(osErrorCode([] { stopServiceByName(kServerService); }), hung.firstStop);
    if (hung.firstStop == 1053) {
      EXPECT_GE(std::chrono::steady_clock::now() - began, kWait);
    }
    if (hung.firstStop == 1061) {
      EXPECT_LT(std::chrono::steady_clock::now() - began, kWait);
    }
    const platform::ServiceStatus status = queryServiceStatusByName(name);
    EXPECT_EQ(status.currentState, hung.after);
    EXPECT_EQ(status.processId, pid);
    EXPECT_EQ(status.controlsAccepted, hung.after == platform::kServiceRunning ? 1u : 0u);
    EXPECT_EQ(osErrorCode([] { stopServiceByName(kServerService); }), hung.secondStop);
    EXPECT_TRUE(serverRunning());
    terminateProcessesByName(kServerImage);
    ASSERT_TRUE(waitUntil([&] { return !serverRunning(); }));
    EXPECT_EQ(queryServiceStatusByName(name).currentState, platform::kServiceStopped);
    EXPECT_EQ(osErrorCode([] { stopServiceByName(kServerService); }), 1062u);
  }
}

// A service that never connects to the manager (frozen at once) fails its start with 1053 once
// the control wait has passed.
TEST_F(ServiceRoutines, AStartThatIsNeverAnsweredFailsWith1053) {
  machine.host().setServiceControlWait(std::chrono::milliseconds(300));
  const std::wstring frozen = L"C:\\Frozen\\Frozen.exe";
  machine.writeFile(frozen, "#!/bin/sh\nkill -STOP $$\n");
  ::chmod(machine.host().nativePath(frozen).c_str(), 0755);
  machine.host().createService(L"Frozen", frozen);
  EXPECT_EQ(osErrorCode([] { startServiceByName(QStringLiteral("Frozen")); }), 1053u);
  const platform::ServiceStatus status = queryServiceStatusByName(L"Frozen");
  EXPECT_EQ(status.currentState, platform::kServiceStartPending);
  ASSERT_NE(status.processId, 0u);
  ::kill(pid_t(status.processId), SIGKILL);
}

// Two programs starting the same service at the same moment: one process, and the other start
// fails as Windows' would.
TEST_F(ServiceRoutines, ConcurrentStartsStartOneProcess) {
  runAndWait({L"/install"});
  for (int round = 0; round < 5; ++round) {
    std::latch together(2);
    std::array<std::uint32_t, 2> codes{};
    auto start = [&](std::uint32_t& code) {
      together.arrive_and_wait();
      code = osErrorCode([] { startServiceByName(kServerService); });
    };
    std::thread first(start, std::ref(codes[0])), second(start, std::ref(codes[1]));
    first.join();
    second.join();
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::array<std::uint32_t, 2>{0, 1056}));
    int processes = 0;
    for (const auto& p : machine.host().processSnapshot())
      processes += QString::fromStdWString(p.exeFile).toLower() == kServerImage;
    EXPECT_EQ(processes, 1);
    ASSERT_TRUE(serverReportsRunning());
    stopServiceByName(kServerService);
    ASSERT_TRUE(waitUntil([&] { return !serverRunning(); }));
  }
}

TEST_F(ServiceRoutines, MissingServiceRaisesWithCodeAndSystemText) {
  try {
    startServiceByName(QStringLiteral("No Such Service"));
    FAIL() << "start of a missing service returned";
  } catch (const platform::OsError& error) {
    EXPECT_EQ(error.code(), 1060u);
    EXPECT_STREQ(error.what(),
                 "System Error.  Code: 1060.\r\nThe specified service does not exist as an "
                 "installed service.");
  }
  EXPECT_EQ(osErrorCode([] { stopServiceByName(QStringLiteral("No Such Service")); }), 1060u);
  EXPECT_FALSE(isServiceInstalled(QStringLiteral("No Such Service")));
}

TEST_F(ServiceRoutines, UserWithoutAdministratorRightsIsRefused) {
  runAndWait({L"/install"});
  machine.host().setAdministrator(false);
  EXPECT_EQ(osErrorCode([] { startServiceByName(kServerService); }), 5u);
  EXPECT_EQ(osErrorCode([] { stopServiceByName(kServerService); }), 5u);
  EXPECT_EQ(osErrorCode([] { isServiceInstalled(kServerService); }), 5u);
  EXPECT_FALSE(serverRunning());
}

TEST_F(ServiceRoutines, ProcessNamesMatchOnFileNameIgnoringCase) {
  machine.host().startProcess(kServerExe, {});
  const std::vector<std::pair<QString, bool>> cases = {
      {QStringLiteral("ringlark5server.exe"), true},
      {QStringLiteral("RINGLARK5SERVER.EXE"), true},
      {QStringLiteral("Ringlark5Server.exe"), true},
      {QStringLiteral("C:\\Ringlark5Server\\Ringlark5Server.exe"), false},
      {QStringLiteral("ringlark5server"), false},
      {QStringLiteral("courierbay6.exe"), false},
  };
  for (const auto& [name, expected] : cases)
    EXPECT_EQ(isProcessRunning(name), expected) << name.toStdString();
}

TEST_F(ServiceRoutines, TerminateEndsEveryProcessOfTheName) {
  machine.host().startProcess(kServerExe, {});
  machine.host().startProcess(kServerExe, {});
  EXPECT_EQ(machine.host().processSnapshot().size(), 2u);
  terminateProcessesByName(QStringLiteral("RingLark5Server.EXE"));
  EXPECT_TRUE(waitUntil([&] { return !serverRunning(); }));
  terminateProcessesByName(kServerImage);  // nothing left: no error
}

// The kernel closes the starter's pipe before it has set up the new program's environment, by
// which the machine knows its processes: a start returns only once it shows, or the service
// manager, looking right after a recovery restart, takes the new process for one that ended.
TEST_F(ServiceRoutines, AStartedProcessIsTheMachinesAtOnce) {
  const auto exe = machine.host().nativePath(kServerExe);
  for (int round = 0; round < 300; ++round) {
    const auto pid = platform::sim::spawnDetached(exe, {}, {machine.host().marker()});
    const bool seen = platform::sim::isMarkedProcess(pid, machine.host().marker());
    ::kill(pid_t(pid), SIGKILL);  // not recorded as the machine's: ended here, seen or not
    ASSERT_TRUE(
        waitUntil([&] { return !platform::sim::isMarkedProcess(pid, machine.host().marker()); }));
    ASSERT_TRUE(seen) << "round " << round;
  }
}

TEST_F(ServiceRoutines, ProcessOfAnotherMachineIsNotSeen) {
  auto otherFolder = machine.folder().string() + "-other";
  {
    platform::SimulatedHost other(otherFolder);
    auto exe = other.nativePath(kServerExe);
    std::filesystem::create_directories(exe.parent_path());
    std::filesystem::copy_file(standinDirectory() / "Ringlark5Server.exe", exe);
    auto pid = other.startProcess(kServerExe, {});
    EXPECT_EQ(other.processSnapshot().size(), 1u);
    EXPECT_FALSE(isProcessRunning(kServerImage));
    other.openProcess(platform::kProcessTerminate, false, pid)->terminate(0);
  }
  std::filesystem::remove_all(otherFolder);
}

// The machine knows its processes by pid and start time: a pid now held by another process is not
// one of the machine's, and records of ended processes go when the next process starts.
TEST_F(ServiceRoutines, SnapshotTrustsAPidOnlyWithItsStartTime) {
  const auto registry = machine.host().processRegistry();
  const auto first = machine.host().startProcess(kServerExe, {});
  auto records = platform::sim::readRecords(registry);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0][0], std::to_string(first));
  const std::string started = records[0][1];

  records[0][1] = started + "1";
  platform::sim::writeRecords(registry, records);
  EXPECT_TRUE(machine.host().processSnapshot().empty());
  records[0][1] = started;
  platform::sim::writeRecords(registry, records);
  EXPECT_EQ(machine.host().processSnapshot().size(), 1u);

  terminateProcessesByName(kServerImage);
  ASSERT_TRUE(waitUntil([&] { return !serverRunning(); }));
  const auto second = machine.host().startProcess(kServerExe, {});
  records = platform::sim::readRecords(registry);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0][0], std::to_string(second));
}

TEST_F(ServiceRoutines, UninstalledRunningServiceGoesWhenItsProcessEnds) {
  runAndWait({L"/install"});
  startServiceByName(kServerService);
  runAndWait({L"/uninstall"});
  EXPECT_FALSE(isServiceInstalled(kServerService));  // marked for deletion
  EXPECT_TRUE(serverRunning());
  terminateProcessesByName(kServerImage);
  EXPECT_TRUE(waitUntil([&] { return !serverRunning(); }));
  EXPECT_FALSE(isServiceInstalled(kServerService));
  runAndWait({L"/install"});  // the name is free again
  EXPECT_TRUE(isServiceInstalled(kServerService));
}

TEST(OsErrorMessage, WithoutCodeSaysAnOsCallFailed) {
  EXPECT_STREQ(platform::OsError(0, "").what(), "A call to an OS function failed");
}

}  // namespace
