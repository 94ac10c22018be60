// The service routines against a stand-in registered with the real service manager, and the
// process routines against real processes.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "services/ServiceManagement.h"
#include "system/ShellRoutines.h"

namespace {
const std::wstring kServer = L"Ringlark 5 Server";
const std::wstring kServerImage = L"ringlark5server.exe";

class ServiceLifecycle : public ::testing::Test {
 protected:
  // A failed test leaves no service behind for the next one.
  void TearDown() override {
    if (!isServiceInstalled(kServer)) return;
    osErrorCode([] { stopServiceByName(kServer); });
    waitForServiceState(kServer, SERVICE_STOPPED);
    runToEnd(exe, L"/uninstall");
  }

  const std::wstring exe = besideTests(L"Ringlark5Server.exe");
};

TEST_F(ServiceLifecycle, InstalledStandinStartsAndStopsWithWindowsCodes) {
  ASSERT_FALSE(isServiceInstalled(kServer));
  runElevated(exe, L"/install");
  // Registered and stopped, once the installing process has ended.
  ASSERT_TRUE(
      waitUntil([] { return isServiceInstalled(kServer) && !isProcessRunning(kServerImage); }));

  startServiceByName(kServer);
  for (const wchar_t* name :
       {L"ringlark5server.exe", L"RINGLARK5SERVER.EXE", L"Ringlark5Server.exe"})
    EXPECT_TRUE(waitUntil([&] { return isProcessRunning(name); })) << name;
  EXPECT_FALSE(isProcessRunning(exe)) << "process entries carry the bare file name";
  EXPECT_EQ(osErrorCode([] { startServiceByName(kServer); }), 1056u);

  ASSERT_TRUE(waitForServiceState(kServer, SERVICE_RUNNING));
  stopServiceByName(kServer);
  EXPECT_TRUE(waitUntil([] { return !isProcessRunning(kServerImage); }));
  ASSERT_TRUE(waitForServiceState(kServer, SERVICE_STOPPED));
  EXPECT_EQ(osErrorCode([] { stopServiceByName(kServer); }), 1062u);
  EXPECT_TRUE(isServiceInstalled(kServer));

  runElevated(exe, L"/uninstall");
  EXPECT_TRUE(waitUntil([] { return !isServiceInstalled(kServer); }));
}

TEST(MissingService, StartAndStopRaise1060AndItCountsAsNotInstalled) {
  const std::wstring missing = L"Ringlark 5 No Such Service";
  EXPECT_EQ(osErrorCode([&] { startServiceByName(missing); }), 1060u);
  EXPECT_EQ(osErrorCode([&] { stopServiceByName(missing); }), 1060u);
  EXPECT_FALSE(isServiceInstalled(missing));
}

TEST(terminateProcessesByName, EndsEveryProcessOfThatNameWithExitCodeZero) {
  const std::wstring exe = besideTests(L"NotificationService.exe");
  std::vector<platform::win32::KernelHandle> processes;
  for (int i = 0; i < 2; ++i) processes.push_back(startProcess(exe, L""));
  for (const auto& process : processes) ASSERT_TRUE(process);
  EXPECT_TRUE(isProcessRunning(L"notificationservice.exe"));

  terminateProcessesByName(L"NOTIFICATIONSERVICE.EXE");
  for (const auto& process : processes) {
    ASSERT_EQ(WaitForSingleObject(process.get(), 15000), WAIT_OBJECT_0);
    DWORD exitCode = STILL_ACTIVE;
    GetExitCodeProcess(process.get(), &exitCode);
    EXPECT_EQ(exitCode, 0u);
  }
  processes.clear();
  EXPECT_TRUE(waitUntil([] { return !isProcessRunning(L"notificationservice.exe"); }));
}
}  // namespace
