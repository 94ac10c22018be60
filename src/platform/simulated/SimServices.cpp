// The service control manager of the simulated machine: one file per registered service, a pid
// file while it runs; start spawns the registered program, stop sends it SIGTERM.
#include <signal.h>

#include "platform/Utf.h"
#include "platform/simulated/MachineStore.h"
#include "platform/simulated/SimProcesses.h"
#include "platform/simulated/SimulatedHost.h"

namespace platform {
namespace fs = std::filesystem;
namespace {
constexpr std::uint32_t kServiceStopped = 1, kServiceStopPending = 3, kServiceRunning = 4;
constexpr std::uint32_t kServiceWin32OwnProcess = 0x10;
// Rights a user who is not an administrator still gets.
constexpr std::uint32_t kUserManagerRights = 0x0001 | 0x0004 | 0x0010 | 0x20000;
constexpr std::uint32_t kUserServiceRights = 0x0001 | 0x0004 | 0x0008 | 0x0080 | 0x20000;

struct ServiceFiles {
  fs::path record, pid, lock;
};

ServiceFiles filesOf(const SimulatedHost& machine, const std::wstring& name) {
  std::string key = toUtf8(upperCase(name));
  for (auto& c : key) c = c == '/' ? '_' : c;
  fs::path base = machine.folder() / "services" / key;
  return {fs::path(base).concat(".svc"), fs::path(base).concat(".pid"),
          fs::path(base).concat(".lock")};
}

std::string field(const std::vector<sim::Record>& records, const std::string& key) {
  for (const auto& r : records)
    if (r.size() >= 2 && r[0] == key) return r[1];
  return {};
}

class SimService : public ServiceHandle {
 public:
  SimService(SimulatedHost& machine, std::wstring name, std::uint32_t access)
      : machine_(machine), name_(std::move(name)), access_(access) {}

  // A second start of a starting or running service fails, also from another program.
  void start() override {
    requireRight(kServiceStart);
    // The lock is what Windows' service control manager gives a start, from check to process.
    const sim::FileLock lock(filesOf(machine_, name_).lock);
    if (runningPid()) throw sim::windowsError(kErrorServiceAlreadyRunning);
    auto records = sim::readRecords(filesOf(machine_, name_).record);
    std::uint32_t pid = machine_.spawn(fromUtf8(field(records, "binaryPath")), {});
    sim::writeRecords(filesOf(machine_, name_).pid, {{std::to_string(pid)}});
  }

  ServiceStatus control(std::uint32_t controlCode) override {
    if (controlCode != kServiceControlStop) throw sim::windowsError(kErrorInvalidParameter);
    requireRight(kServiceStop);
    std::uint32_t pid = runningPid();
    if (!pid) throw sim::windowsError(kErrorServiceNotActive);
    ::kill(pid_t(pid), SIGTERM);
    return {kServiceWin32OwnProcess, kServiceStopPending, 1, 0, 0, 0, 3000};
  }

 private:
  void requireRight(std::uint32_t right) const {
    if ((access_ & right) != right) throw sim::windowsError(kErrorAccessDenied);
  }

  std::uint32_t runningPid() const {
    auto records = sim::readRecords(filesOf(machine_, name_).pid);
    if (records.empty() || records[0].empty()) return 0;
    std::uint32_t pid = sim::parseUnsigned(records[0][0]);
    return sim::isMarkedProcess(pid, machine_.marker()) ? pid : 0;
  }

  SimulatedHost& machine_;
  std::wstring name_;
  std::uint32_t access_;
};

class SimServiceManager : public ServiceManagerHandle {
 public:
  explicit SimServiceManager(SimulatedHost& machine) : machine_(machine) {}

  std::unique_ptr<ServiceHandle> openService(const std::wstring& name,
                                             std::uint32_t access) override {
    ServiceFiles files = filesOf(machine_, name);
    auto records = sim::readRecords(files.record);
    if (records.empty()) throw sim::windowsError(kErrorServiceDoesNotExist);
    if (field(records, "deleted") == "1") {
      if (!sim::isMarkedProcess(pidOf(files), machine_.marker())) {
        fs::remove(files.record);
        throw sim::windowsError(kErrorServiceDoesNotExist);
      }
      throw sim::windowsError(kErrorServiceMarkedForDelete);
    }
    if ((access & ~kUserServiceRights) && !machine_.isUserAnAdmin())
      throw sim::windowsError(kErrorAccessDenied);
    return std::make_unique<SimService>(machine_, name, access);
  }

  static std::uint32_t pidOf(const ServiceFiles& files) {
    auto records = sim::readRecords(files.pid);
    return records.empty() ? 0 : sim::parseUnsigned(records[0][0]);
  }

 private:
  SimulatedHost& machine_;
};
}  // namespace

std::unique_ptr<ServiceManagerHandle> SimulatedHost::openServiceManager(std::uint32_t access) {
  if ((access & ~kUserManagerRights) && !isUserAnAdmin())
    throw sim::windowsError(kErrorAccessDenied);
  return std::make_unique<SimServiceManager>(*this);
}

void SimulatedHost::createService(const std::wstring& name, const std::wstring& binaryPath) {
  requireAdministrator();
  ServiceFiles files = filesOf(*this, name);
  auto records = sim::readRecords(files.record);
  if (!records.empty()) {
    if (field(records, "deleted") != "1") throw sim::windowsError(kErrorServiceExists);
    if (sim::isMarkedProcess(SimServiceManager::pidOf(files), marker()))
      throw sim::windowsError(kErrorServiceMarkedForDelete);
  }
  sim::writeRecords(files.record, {{"name", toUtf8(name)}, {"binaryPath", toUtf8(binaryPath)}});
}

// A running service is only marked for deletion; it goes when its process has ended.
void SimulatedHost::deleteService(const std::wstring& name) {
  requireAdministrator();
  ServiceFiles files = filesOf(*this, name);
  auto records = sim::readRecords(files.record);
  if (records.empty()) throw sim::windowsError(kErrorServiceDoesNotExist);
  if (field(records, "deleted") == "1") throw sim::windowsError(kErrorServiceMarkedForDelete);
  if (sim::isMarkedProcess(SimServiceManager::pidOf(files), marker())) {
    records.push_back({"deleted", "1"});
    sim::writeRecords(files.record, records);
    return;
  }
  fs::remove(files.record);
  fs::remove(files.pid);
  fs::remove(files.lock);
}

}  // namespace platform
