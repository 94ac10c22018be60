#include "support/TestMachine.h"

#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "platform/OsError.h"
#include "platform/simulated/MachineStore.h"

namespace fs = std::filesystem;

std::filesystem::path standinDirectory() {
  return RL_STANDIN_DIR;
}

TestMachine::TestMachine()
    : TestMachine([](const fs::path& folder) {
        return std::make_unique<platform::SimulatedHost>(folder);
      }) {}

TestMachine::TestMachine(const HostMaker& make) {
  std::random_device random;
  folder_ = fs::temp_directory_path() / ("rl-machine-" + std::to_string(random()));
  auto machine = make(folder_);
  host_ = machine.get();
  platform::setHost(std::move(machine));
}

TestMachine::~TestMachine() {
  try {
    for (const auto& process : host_->processSnapshot())
      host_->openProcess(platform::kProcessTerminate, false, process.processId)->terminate(0);
  } catch (const platform::OsError&) {
  }
  platform::setHost(nullptr);
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void TestMachine::installStandin(const std::string& standinName, const std::wstring& windowsPath) {
  fs::path target = host_->nativePath(windowsPath);
  fs::create_directories(target.parent_path());
  fs::copy_file(standinDirectory() / standinName, target, fs::copy_options::overwrite_existing);
}

void TestMachine::writeFile(const std::wstring& windowsPath, const std::string& bytes) {
  fs::path target = host_->nativePath(windowsPath);
  fs::create_directories(target.parent_path());
  std::ofstream(target, std::ios::binary) << bytes;
}

std::string TestMachine::readFile(const std::wstring& windowsPath) {
  std::ifstream in(host_->nativePath(windowsPath), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool waitUntil(const std::function<bool()>& condition, int milliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void TestMachine::setRawSetting(const std::string& key, const std::string& text) {
  auto records = platform::sim::readRecords(folder_ / "machine.conf");
  std::erase_if(records, [&](const platform::sim::Record& r) { return r[0] == key; });
  records.push_back({key, text});
  platform::sim::writeRecords(folder_ / "machine.conf", records);
}

bool TestMachine::serviceReportsRunning(const std::wstring& name) {
  return waitUntil([&] {
    const auto service = host_->openServiceManager(platform::kScManagerConnect)
                             ->openService(name, platform::kServiceQueryStatus);
    return service->queryStatus().currentState == platform::kServiceRunning;
  });
}
