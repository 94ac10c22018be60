// How a service starts and what the service manager does when it fails, set and read back
// through the real service manager on a stand-in.
#include <gtest/gtest.h>

#include <cstdio>

#include "TestSupport.h"
#include "platform/OsError.h"
#include "services/ServiceManagement.h"

namespace {
const std::wstring kServer = L"Ringlark 5 Server";
const std::wstring kServerImage = L"ringlark5server.exe";

class ServiceConfig : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(runToEnd(exe, L"/install"), 0u); }

  void TearDown() override {
    osErrorCode([] { stopServiceByName(kServer); });
    waitForServiceState(kServer, SERVICE_STOPPED);
    runToEnd(exe, L"/uninstall");
  }

  const std::wstring exe = besideTests(L"Ringlark5Server.exe");
};

TEST_F(ServiceConfig, StartTypesAreKeptAndADisabledServiceRefusesToStart) {
  EXPECT_EQ(serviceStartConfigOf(kServer), (platform::ServiceStartConfig{SERVICE_DEMAND_START}));
  for (const DWORD type : {SERVICE_AUTO_START, SERVICE_DISABLED, SERVICE_DEMAND_START}) {
    changeServiceStartConfig(kServer, {type, false});
    EXPECT_EQ(serviceStartConfigOf(kServer), (platform::ServiceStartConfig{type, false}));
  }
  // Windows keeps a delayed automatic start; Wine's manager has none and says so.
  const std::uint32_t delayed = osErrorCode([] {
    changeServiceStartConfig(kServer, {SERVICE_AUTO_START, true});
  });
  if (delayed == 0)
    EXPECT_TRUE(serviceStartConfigOf(kServer).delayedAutoStart);
  else
    EXPECT_EQ(delayed, static_cast<std::uint32_t>(ERROR_INVALID_LEVEL));
  std::printf("A delayed automatic start: %s\n",
              delayed == 0 ? "kept" : "refused with 124 (no delayed starts)");
  changeServiceStartConfig(kServer, {SERVICE_DISABLED, false});
  EXPECT_EQ(osErrorCode([] { startServiceByName(kServer); }), platform::kErrorServiceDisabled);
}

// Windows gives the actions back with their flag; Wine's manager takes them (and the flag, which
// it does not know, is passed over) but gives nothing back.
TEST_F(ServiceConfig, FailureActionsAreTakenAndOnWindowsGivenBack) {
  const platform::ServiceFailureActions actions{
      86400, {{SC_ACTION_RESTART, 0}, {SC_ACTION_RESTART, 60000}, {SC_ACTION_NONE, 0}}, true};
  changeServiceFailureActions(kServer, actions);
  platform::ServiceFailureActions back;
  const std::uint32_t read = osErrorCode([&] { back = serviceFailureActionsOf(kServer); });
  if (read == 0)
    EXPECT_EQ(back, actions);
  else
    EXPECT_EQ(read, static_cast<std::uint32_t>(ERROR_INVALID_LEVEL));
  std::printf("Failure actions set: %s\n",
              read == 0 ? "read back whole" : "taken, not given back (124 on reading)");
  changeServiceFailureActions(kServer, {0, {}, false});
}

// A stop by request ends with code 0. What the manager does with a service whose process is
// ended is printed, not judged: Windows restarts it by its actions; Wine's manager may not.
TEST_F(ServiceConfig, AStopEndsWithCodeZeroAndAnEndedProcessIsReported) {
  changeServiceFailureActions(kServer, {86400, {{SC_ACTION_RESTART, 0}}, true});
  startServiceByName(kServer);
  ASSERT_TRUE(waitForServiceState(kServer, SERVICE_RUNNING));
  stopServiceByName(kServer);
  ASSERT_TRUE(waitForServiceState(kServer, SERVICE_STOPPED));
  EXPECT_EQ(queryServiceStatusByName(kServer).win32ExitCode, 0u);
  EXPECT_EQ(queryServiceStatusByName(kServer).processId, 0u);

  startServiceByName(kServer);
  ASSERT_TRUE(waitForServiceState(kServer, SERVICE_RUNNING));
  // The dashboard tells a restarted service by its new process: the status names the process.
  const std::uint32_t process = queryServiceStatusByName(kServer).processId;
  bool listed = false;
  for (const auto& entry : platform::host().processSnapshot())
    listed =
        listed || (entry.processId == process && entry.exeFile.ends_with(L"Ringlark5Server.exe"));
  EXPECT_TRUE(process != 0 && listed) << "process id " << process;
  terminateProcessesByName(kServerImage);
  waitUntil([] { return queryServiceStatusByName(kServer).currentState == SERVICE_STOPPED; }, 3000);
  waitUntil([] { return isProcessRunning(kServerImage); }, 3000);
  const platform::ServiceStatus status = queryServiceStatusByName(kServer);
  std::printf("A service whose process was ended, 3 s later: state %lu, exit code %lu, %s\n",
              static_cast<unsigned long>(status.currentState),
              static_cast<unsigned long>(status.win32ExitCode),
              isProcessRunning(kServerImage) ? "restarted" : "not restarted");
}
}  // namespace
