// What the service manager does when a service fails, and how a service starts: the rules on
// their own, then a simulated machine's service manager applying them to a stand-in.
#include <gtest/gtest.h>

#include <thread>

#include "platform/OsError.h"
#include "platform/ServiceFailureRules.h"
#include "services/ServiceManagementQt.h"
#include "support/OsErrorCode.h"
#include "support/TestMachine.h"

namespace {
using platform::ServiceFailureActions;
using platform::ServiceRecoveryAction;

constexpr ServiceRecoveryAction kNone{platform::kScActionNone, 0};
ServiceRecoveryAction restartAfter(std::uint32_t ms) {
  return {platform::kScActionRestart, ms};
}

constexpr std::int64_t kDayMs = 86400000;

TEST(RecoveryRules, TheCountPicksTheActionAndTheResetPeriodStartsItAgain) {
  const ServiceFailureActions threeActions{86400, {restartAfter(0), restartAfter(60000), kNone}};
  struct Case {
    const char* name;
    ServiceFailureActions actions;
    platform::FailureCount before;
    std::int64_t now;
    ServiceRecoveryAction expected;
    std::uint32_t countAfter;
  };
  const Case cases[] = {
      {"first failure", threeActions, {0, 0}, 5 * kDayMs, restartAfter(0), 1},
      {"second failure", threeActions, {1, 5 * kDayMs}, 5 * kDayMs + 1000, restartAfter(60000), 2},
      {"third failure", threeActions, {2, 5 * kDayMs}, 5 * kDayMs + 2000, kNone, 3},
      {"later failures take the last action",
       {platform::kInfiniteResetPeriod, {restartAfter(0), restartAfter(5)}},
       {7, 100},
       200,
       restartAfter(5),
       8},
      {"a day without failure starts the count again",
       threeActions,
       {2, kDayMs},
       2 * kDayMs,
       restartAfter(0),
       1},
      {"just under the period keeps counting",
       threeActions,
       {1, kDayMs},
       2 * kDayMs - 1,
       restartAfter(60000),
       2},
      {"a period of 0 resets at every failure",
       {0, {restartAfter(0), kNone}},
       {3, 10},
       10,
       restartAfter(0),
       1},
      {"an endless period never resets",
       {platform::kInfiniteResetPeriod, {restartAfter(0), kNone}},
       {1, 0},
       100 * kDayMs,
       kNone,
       2},
      {"no actions: none, still counted", {86400, {}}, {0, 0}, 1, kNone, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FailureCount failures = c.before;
    EXPECT_EQ(platform::recordFailure(c.actions, failures, c.now), c.expected);
    EXPECT_EQ(failures.count, c.countAfter);
    EXPECT_EQ(failures.lastFailureMs, c.now);
  }
}

const std::wstring kServerExe = L"C:\\Ringlark5Server\\Ringlark5Server.exe";
const std::wstring kServerService = L"Ringlark 5 Server";
const QString kServerImage = QStringLiteral("ringlark5server.exe");

class ServiceRecovery : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.installStandin("Ringlark5Server.exe", kServerExe);
    machine.host().createService(kServerService, kServerExe);
  }

  bool running() { return isProcessRunning(kServerImage); }

  // Ends the service's process as a crash would, and waits until it is gone.
  void crash() {
    ASSERT_TRUE(running());
    terminateProcessesByName(kServerImage);
    ASSERT_TRUE(waitUntil([&] { return !running(); }));
  }

  // The service manager looks at the service, as a dashboard poll does.
  platform::ServiceStatus look() { return queryServiceStatusByName(kServerService); }

  // Whether a look restarted the service: start-pending until its program says it runs.
  bool restarted() {
    if (look().currentState == platform::kServiceStopped) return false;
    return waitUntil([&] { return look().currentState == platform::kServiceRunning; });
  }

  void setActions(std::vector<ServiceRecoveryAction> actions) {
    changeServiceFailureActions(kServerService, {86400, std::move(actions), true});
  }

  TestMachine machine;
};

TEST_F(ServiceRecovery, AFailedServiceIsRestartedByItsActionsInTurn) {
  setActions({restartAfter(0), kNone});
  startServiceByName(kServerService);
  crash();
  EXPECT_TRUE(restarted());  // the first failure's action: restarted at once
  EXPECT_TRUE(running());
  crash();
  const platform::ServiceStatus second = look();  // the second's: none
  EXPECT_EQ(second.currentState, 1u);
  EXPECT_EQ(second.win32ExitCode, platform::kErrorProcessAborted);
  EXPECT_FALSE(running());
}

// New recovery settings count failures afresh (the first failure after them takes the first
// action); the same settings written again keep the count.
TEST_F(ServiceRecovery, ARecoveryChangeCountsFailuresAfresh) {
  setActions({restartAfter(0), kNone});
  startServiceByName(kServerService);
  crash();
  EXPECT_TRUE(restarted());  // the first failure
  setActions({restartAfter(0), kNone});
  crash();
  EXPECT_EQ(look().currentState, 1u);  // the second: the count was kept
  startServiceByName(kServerService);
  setActions({restartAfter(0), restartAfter(600), kNone});
  crash();
  EXPECT_TRUE(restarted());  // the first under the new settings: at once
  crash();
  EXPECT_EQ(look().currentState, 1u);  // the second: after its delay
  std::this_thread::sleep_for(std::chrono::milliseconds(650));
  EXPECT_TRUE(restarted());
}

TEST_F(ServiceRecovery, ARestartWaitsForItsDelay) {
  setActions({restartAfter(600)});
  startServiceByName(kServerService);
  crash();
  EXPECT_EQ(look().currentState, 1u);
  EXPECT_FALSE(running());
  std::this_thread::sleep_for(std::chrono::milliseconds(650));
  EXPECT_TRUE(restarted());
  EXPECT_TRUE(running());
}

TEST_F(ServiceRecovery, AStopByRequestIsNoFailure) {
  setActions({restartAfter(0)});
  EXPECT_EQ(look().win32ExitCode, platform::kErrorServiceNeverStarted);
  startServiceByName(kServerService);
  ASSERT_TRUE(waitUntil([&] { return look().currentState == platform::kServiceRunning; }));
  stopServiceByName(kServerService);
  ASSERT_TRUE(waitUntil([&] { return !running(); }));
  const platform::ServiceStatus status = look();
  EXPECT_EQ(status.currentState, 1u);
  EXPECT_EQ(status.win32ExitCode, 0u);
  EXPECT_FALSE(running());
}

TEST_F(ServiceRecovery, WithoutActionsAFailureLeavesItStoppedWithTheReason) {
  startServiceByName(kServerService);
  crash();
  EXPECT_EQ(look().win32ExitCode, platform::kErrorProcessAborted);
  EXPECT_FALSE(running());
}

TEST_F(ServiceRecovery, StartTypeAndActionsAreKeptAndADisabledServiceDoesNotStart) {
  EXPECT_EQ(serviceStartConfigOf(kServerService), (platform::ServiceStartConfig{3, false}));
  EXPECT_EQ(serviceFailureActionsOf(kServerService), ServiceFailureActions{});
  for (const platform::ServiceStartConfig config :
       {platform::ServiceStartConfig{2, true}, platform::ServiceStartConfig{2, false},
        platform::ServiceStartConfig{4, false}}) {
    changeServiceStartConfig(kServerService, config);
    EXPECT_EQ(serviceStartConfigOf(kServerService), config);
  }
  EXPECT_EQ(osErrorCode([] { startServiceByName(kServerService); }),
            platform::kErrorServiceDisabled);
  EXPECT_FALSE(running());
  const ServiceFailureActions actions{3 * 86400, {restartAfter(60000), kNone, kNone}, true};
  changeServiceFailureActions(kServerService, actions);
  EXPECT_EQ(serviceFailureActionsOf(kServerService), actions);
  changeServiceFailureActions(kServerService, {});
  EXPECT_EQ(serviceFailureActionsOf(kServerService), ServiceFailureActions{});
}

TEST_F(ServiceRecovery, OnlyAnAdministratorChangesHowAServiceStartsOrRecovers) {
  machine.host().setAdministrator(false);
  EXPECT_EQ(serviceStartConfigOf(kServerService).startType, 3u);  // reading is everyone's
  EXPECT_EQ(osErrorCode([] { changeServiceStartConfig(kServerService, {4, false}); }), 5u);
  EXPECT_EQ(osErrorCode([] { changeServiceFailureActions(kServerService, {}); }), 5u);
}
}  // namespace
