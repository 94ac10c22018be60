// One status check of the eight rows as the status timer makes it (eight service opens and
// eight process snapshots through Win32Host), with every other service running. The answers
// are checked; the time is printed as a figure, never judged.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "StandinRows.h"
#include "TestSupport.h"
#include "services/ServiceManagement.h"

namespace {
constexpr int kRounds = 10;

class EightRowStatusCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::size_t i = 0; i < kStandinRows.size(); ++i) {
      const auto& row = kStandinRows[i];
      ASSERT_EQ(install(row.executable), 0u) << row.serviceName;
      if (!runs(i)) continue;
      startServiceByName(row.serviceName);
      ASSERT_TRUE(waitForServiceState(row.serviceName, SERVICE_RUNNING)) << row.serviceName;
    }
  }

  void TearDown() override {
    for (const auto& row : kStandinRows) {
      osErrorCode([&] { stopServiceByName(row.serviceName); });
      waitForServiceState(row.serviceName, SERVICE_STOPPED);
      runToEnd(besideTests(row.executable), L"/uninstall");
    }
  }

  static bool runs(std::size_t row) { return row % 2 == 0; }

  // Once, on a loaded machine, Wine's service manager refused one of eight installs in a row with
  // 259 (ERROR_NO_MORE_ITEMS); a second refusal fails the test.
  static DWORD install(const wchar_t* executable) {
    const DWORD code = runToEnd(besideTests(executable), L"/install");
    if (code == 0) return code;
    std::printf("An install ended with %lu; trying once more.\n", static_cast<unsigned long>(code));
    return runToEnd(besideTests(executable), L"/install");
  }
};

TEST_F(EightRowStatusCheck, AnswersEveryRowAndReportsItsTime) {
  using Clock = std::chrono::steady_clock;
  Clock::duration services{}, processes{};
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t i = 0; i < kStandinRows.size(); ++i) {
      auto start = Clock::now();
      bool installed = isServiceInstalled(kStandinRows[i].serviceName);
      auto between = Clock::now();
      bool running = isProcessRunning(kStandinRows[i].processImage);
      processes += Clock::now() - between;
      services += between - start;
      EXPECT_TRUE(installed);
      EXPECT_EQ(running, runs(i));
    }
  }
  auto perCheck = [](Clock::duration total) {
    return std::chrono::duration<double, std::milli>(total).count() / kRounds;
  };
  std::printf(
      "One eight-row status check through Win32Host: %.1f ms (%.1f ms for the eight "
      "service opens, %.1f ms for the eight snapshots; mean of %d)\n",
      perCheck(services + processes), perCheck(services), perCheck(processes), kRounds);
}
}  // namespace
