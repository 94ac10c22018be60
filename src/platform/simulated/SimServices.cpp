// The service control manager of the simulated machine: one file per registered service, a pid
// file while it runs, and the state its process last reported (reportServiceStatus, as a Windows
// service calls SetServiceStatus). Start spawns the registered program and waits until it reports;
// the service is start-pending until it reports running. Stop marks the pid file, sends the
// program SIGTERM and waits until it reports stop-pending. Both waits last the machine's control
// wait (30 s, as Windows'), then fail with 1053. A start- or stop-pending service accepts no
// control (1061), so a stop that hangs is ended by force. A process that ends without the stop
// mark has failed: the manager records how it ended and applies the service's recovery when the
// service is next opened (there is no manager process on the machine; a dashboard opens every
// service at each poll).
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/ServiceFailureRules.h"
#include "platform/Utf.h"
#include "platform/simulated/MachineStore.h"
#include "platform/simulated/SimProcesses.h"
#include "platform/simulated/SimulatedHost.h"

namespace platform {
namespace fs = std::filesystem;
namespace {
constexpr std::uint32_t kServiceWin32OwnProcess = 0x10;
constexpr std::uint32_t kServiceAcceptStop = 1;
// Rights a user who is not an administrator still gets.
constexpr std::uint32_t kUserManagerRights = 0x0001 | 0x0004 | 0x0010 | 0x20000;
constexpr std::uint32_t kUserServiceRights = 0x0001 | 0x0004 | 0x0008 | 0x0080 | 0x20000;
constexpr const char* kStopping = "stopping";

struct ServiceFiles {
  fs::path record, pid, lock, state;
};

ServiceFiles filesOf(const SimulatedHost& machine, const std::wstring& name) {
  std::string key = toUtf8(upperCase(name));
  for (auto& c : key) c = c == '/' ? '_' : c;
  fs::path base = machine.folder() / "services" / key;
  return {fs::path(base).concat(".svc"), fs::path(base).concat(".pid"),
          fs::path(base).concat(".lock"), fs::path(base).concat(".state")};
}

std::string field(const std::vector<sim::Record>& records, const std::string& key) {
  for (const auto& r : records)
    if (r.size() >= 2 && r[0] == key) return r[1];
  return {};
}

void setField(std::vector<sim::Record>& records, const std::string& key, const std::string& value) {
  std::erase_if(records, [&](const sim::Record& r) { return !r.empty() && r[0] == key; });
  if (!value.empty()) records.push_back({key, value});
}

std::uint32_t unsignedField(const std::vector<sim::Record>& records, const std::string& key,
                            std::uint32_t absent) {
  const std::string text = field(records, key);
  return text.empty() ? absent : sim::parseUnsigned(text);
}

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t int64Field(const std::vector<sim::Record>& records, const std::string& key) {
  const std::string text = field(records, key);
  if (text.empty()) return 0;
  try {
    return std::stoll(text);
  } catch (const std::exception&) {
    throw sim::windowsError(kErrorFileCorrupt);
  }
}

// "type:delay" pairs, comma-separated.
std::string actionsText(const std::vector<ServiceRecoveryAction>& actions) {
  std::string text;
  for (const auto& action : actions) {
    if (!text.empty()) text += ',';
    text += std::to_string(action.type) + ':' + std::to_string(action.delayMilliseconds);
  }
  return text;
}

std::vector<ServiceRecoveryAction> parseActions(const std::string& text) {
  std::vector<ServiceRecoveryAction> actions;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    const std::size_t colon = pair.find(':');
    if (colon == std::string::npos) throw sim::windowsError(kErrorFileCorrupt);
    actions.push_back(
        {sim::parseUnsigned(pair.substr(0, colon)), sim::parseUnsigned(pair.substr(colon + 1))});
    start = end + 1;
  }
  return actions;
}

ServiceFailureActions failureActionsOf(const std::vector<sim::Record>& records) {
  return {unsignedField(records, "resetPeriod", 0), parseActions(field(records, "actions")),
          field(records, "nonCrashFailures") == "1"};
}

// Settings that cannot be read (damaged) are never the same.
bool sameFailureActions(const std::vector<sim::Record>& records,
                        const ServiceFailureActions& actions) {
  try {
    return failureActionsOf(records) == actions;
  } catch (const OsError&) {
    return false;
  }
}

// The pid file: the process id, and the mark of a requested stop.
struct PidFile {
  std::uint32_t pid = 0;
  bool stopping = false;
};

PidFile readPid(const ServiceFiles& files) {
  auto records = sim::readRecords(files.pid);
  if (records.empty() || records[0].empty()) return {};
  return {sim::parseUnsigned(records[0][0]), records[0].size() > 1 && records[0][1] == kStopping};
}

// The state the process pid last reported; 0 before it has reported (or for an earlier process).
std::uint32_t reportedState(const ServiceFiles& files, std::uint32_t pid) {
  const auto records = sim::readRecords(files.state);
  if (records.empty() || records[0].size() < 2 || sim::parseUnsigned(records[0][0]) != pid)
    return 0;
  return sim::parseUnsigned(records[0][1]);
}

// Whether done() came true within the machine's control wait.
template <class Done>
bool waitedFor(const SimulatedHost& machine, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + machine.serviceControlWait();
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::uint32_t spawnService(SimulatedHost& machine, const ServiceFiles& files,
                           const std::vector<sim::Record>& records) {
  std::uint32_t pid = machine.spawn(fromUtf8(field(records, "binaryPath")), {});
  sim::writeRecords(files.pid, {{std::to_string(pid)}});
  return pid;
}

// What the manager has not seen yet: an ended process (stopped, or failed and recovered), a
// restart whose delay has passed. Under the service's lock, since every program of the machine
// may look at once. seen: the record as the caller just read it, which spares the usual case (a
// running service, or a stopped one with nothing pending) a second read and the lock.
void settle(SimulatedHost& machine, const ServiceFiles& files,
            const std::vector<sim::Record>& seen) {
  const PidFile seenPid = readPid(files);
  if (seenPid.pid && sim::isMarkedProcess(seenPid.pid, machine.marker())) return;
  if (!seenPid.pid && field(seen, "restartAt").empty()) return;

  const sim::FileLock lock(files.lock);
  auto records = sim::readRecords(files.record);
  if (records.empty()) return;
  const PidFile pid = readPid(files);
  if (pid.pid && sim::isMarkedProcess(pid.pid, machine.marker())) return;
  const std::int64_t now = nowMs();
  if (pid.pid) {
    fs::remove(files.pid);
    fs::remove(files.state);
    setField(records, "restartAt", "");
    if (pid.stopping) {
      setField(records, "lastExit", "0");
    } else {
      setField(records, "lastExit", std::to_string(kErrorProcessAborted));
      FailureCount failures{unsignedField(records, "failures", 0),
                            int64Field(records, "lastFailure")};
      const ServiceRecoveryAction action = recordFailure(failureActionsOf(records), failures, now);
      setField(records, "failures", std::to_string(failures.count));
      setField(records, "lastFailure", std::to_string(failures.lastFailureMs));
      if (action.type == kScActionRestart)
        setField(records, "restartAt", std::to_string(now + action.delayMilliseconds));
    }
  }
  const bool restartDue = !field(records, "restartAt").empty() &&
                          now >= int64Field(records, "restartAt") &&
                          field(records, "deleted") != "1";
  if (restartDue) setField(records, "restartAt", "");
  sim::writeRecords(files.record, records);
  if (!restartDue) return;
  try {
    spawnService(machine, files, records);
  } catch (const OsError& error) {  // the service stays stopped, with the reason as its exit
    setField(records, "lastExit", std::to_string(error.code()));
    sim::writeRecords(files.record, records);
  }
}

class SimService : public ServiceHandle {
 public:
  SimService(SimulatedHost& machine, std::wstring name, std::uint32_t access)
      : machine_(machine), name_(std::move(name)), access_(access) {}

  // A second start of a starting or running service fails, also from another program.
  void start() override {
    requireRight(kServiceStart);
    const ServiceFiles files = filesOf(machine_, name_);
    // The lock is what Windows' service control manager gives a start, from check to process.
    const sim::FileLock lock(files.lock);
    if (runningPid()) throw sim::windowsError(kErrorServiceAlreadyRunning);
    auto records = sim::readRecords(files.record);
    if (unsignedField(records, "startType", kServiceDemandStart) == kServiceDisabled)
      throw sim::windowsError(kErrorServiceDisabled);
    setField(records, "restartAt", "");  // a start by hand ends a pending restart
    sim::writeRecords(files.record, records);
    const std::uint32_t pid = spawnService(machine_, files, records);
    // As Windows' manager waits for the program to connect to it; one that ends first has
    // failed, which the next open of the service records.
    if (!waitedFor(machine_, [&] {
          return reportedState(files, pid) || !sim::isMarkedProcess(pid, machine_.marker());
        }))
      throw sim::windowsError(kErrorServiceRequestTimeout);
  }

  ServiceStatus control(std::uint32_t controlCode) override {
    if (controlCode != kServiceControlStop) throw sim::windowsError(kErrorInvalidParameter);
    requireRight(kServiceStop);
    const ServiceFiles files = filesOf(machine_, name_);
    const PidFile pid = readPid(files);
    if (!pid.pid || !sim::isMarkedProcess(pid.pid, machine_.marker()))
      throw sim::windowsError(kErrorServiceNotActive);
    // A start- or stop-pending service accepts no control: a hung stop is not asked again.
    if (reportedState(files, pid.pid) != kServiceRunning)
      throw sim::windowsError(kErrorServiceCannotAcceptCtrl);
    // The mark stays when the program does not answer: should it stop later, it was asked to.
    sim::writeRecords(files.pid, {{std::to_string(pid.pid), kStopping}});
    ::kill(pid_t(pid.pid), SIGTERM);
    if (!waitedFor(machine_, [&] {
          return reportedState(files, pid.pid) == kServiceStopPending ||
                 !sim::isMarkedProcess(pid.pid, machine_.marker());
        }))
      throw sim::windowsError(kErrorServiceRequestTimeout);
    return {kServiceWin32OwnProcess, kServiceStopPending, 0, 0, 0, 0, 3000, pid.pid};
  }

  ServiceStatus queryStatus() override {
    requireRight(kServiceQueryStatus);
    const ServiceFiles files = filesOf(machine_, name_);
    const PidFile pid = readPid(files);
    if (pid.pid && sim::isMarkedProcess(pid.pid, machine_.marker())) {
      std::uint32_t state = reportedState(files, pid.pid);
      if (!state) state = kServiceStartPending;
      const bool running = state == kServiceRunning;
      return {kServiceWin32OwnProcess, state,  running ? kServiceAcceptStop : 0, 0, 0, 0,
              running ? 0u : 3000u,    pid.pid};
    }
    const auto records = sim::readRecords(files.record);
    return {kServiceWin32OwnProcess,
            kServiceStopped,
            0,
            unsignedField(records, "lastExit", kErrorServiceNeverStarted),
            0,
            0,
            0};
  }

  ServiceStartConfig startConfig() override {
    requireRight(kServiceQueryConfig);
    const auto records = sim::readRecords(filesOf(machine_, name_).record);
    return {unsignedField(records, "startType", kServiceDemandStart),
            field(records, "delayedAutoStart") == "1"};
  }

  void changeStartConfig(const ServiceStartConfig& config) override {
    requireRight(kServiceChangeConfig);
    if (config.startType < kServiceAutoStart || config.startType > kServiceDisabled)
      throw sim::windowsError(kErrorInvalidParameter);
    update([&](std::vector<sim::Record>& records) {
      setField(records, "startType", std::to_string(config.startType));
      setField(records, "delayedAutoStart", config.delayedAutoStart ? "1" : "");
    });
  }

  ServiceFailureActions failureActions() override {
    requireRight(kServiceQueryConfig);
    return failureActionsOf(sim::readRecords(filesOf(machine_, name_).record));
  }

  // A restart action needs the right to start the service, as on Windows.
  void changeFailureActions(const ServiceFailureActions& actions) override {
    requireRight(kServiceChangeConfig);
    for (const auto& action : actions.actions) {
      if (action.type > kScActionRestart) throw sim::windowsError(kErrorInvalidParameter);
      if (action.type == kScActionRestart) requireRight(kServiceStart);
    }
    update([&](std::vector<sim::Record>& records) {
      // New recovery settings count failures afresh; the same ones written again keep the count.
      if (!sameFailureActions(records, actions)) {
        setField(records, "failures", "");
        setField(records, "lastFailure", "");
      }
      setField(records, "resetPeriod", std::to_string(actions.resetPeriodSeconds));
      setField(records, "actions", actionsText(actions.actions));
      setField(records, "nonCrashFailures", actions.onNonCrashFailures ? "1" : "");
    });
  }

 private:
  void requireRight(std::uint32_t right) const {
    if ((access_ & right) != right) throw sim::windowsError(kErrorAccessDenied);
  }

  template <class Change>
  void update(Change change) {
    const ServiceFiles files = filesOf(machine_, name_);
    const sim::FileLock lock(files.lock);
    auto records = sim::readRecords(files.record);
    if (records.empty()) throw sim::windowsError(kErrorServiceMarkedForDelete);
    change(records);
    sim::writeRecords(files.record, records);
  }

  std::uint32_t runningPid() const {
    const PidFile pid = readPid(filesOf(machine_, name_));
    return sim::isMarkedProcess(pid.pid, machine_.marker()) ? pid.pid : 0;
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
    settle(machine_, files, records);
    return std::make_unique<SimService>(machine_, name, access);
  }

  static std::uint32_t pidOf(const ServiceFiles& files) { return readPid(files).pid; }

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
  fs::remove(files.state);
}

void SimulatedHost::reportServiceStatus(const std::wstring& name, std::uint32_t state) {
  sim::writeRecords(filesOf(*this, name).state,
                    {{std::to_string(::getpid()), std::to_string(state)}});
}

void SimulatedHost::setServiceControlWait(std::chrono::milliseconds wait) {
  setSetting("serviceControlWait", std::to_wstring(wait.count()));
}

std::chrono::milliseconds SimulatedHost::serviceControlWait() const {
  const std::wstring text = setting("serviceControlWait");
  return std::chrono::milliseconds(text.empty() ? 30000 : sim::parseUnsigned(toUtf8(text)));
}

}  // namespace platform
