#include "app/ServiceCommands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <thread>

#include "app/CommandLineExit.h"
#include "app/ConfigCommand.h"
#include "app/ServerStartWatch.h"
#include "app/ServiceTable.h"
#include "services/ServiceManagementQt.h"
#include "system/SystemRoutines.h"

namespace {
using std::chrono::milliseconds;
constexpr milliseconds kSettlePoll{100};
constexpr milliseconds kServerStartWatch{kServerStartWatchMilliseconds};
// How long processes ended by force may take to be gone.
constexpr milliseconds kForcedEndWait{5000};

QString captionOf(Service row) {
  return serviceRow(row).homeCaption;
}
// The message on one line, its own spacing kept ("System Error.  Code: 5. Access is denied.").
QString oneLine(const std::exception& error) {
  return QString::fromUtf8(error.what())
      .replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "));
}

enum class State { Running, Stopped, NotInstalled, Starting, Stopping };

// As the dashboard's check: a running process counts whatever the service manager says, but for
// a start or stop it reports pending. Raises when the service manager cannot be opened.
State stateOf(Service row) {
  const auto status = installedServiceStatus(serviceRow(row).serviceName);
  if (isProcessRunning(serviceRow(row).processImage)) {
    if (status && status->currentState == platform::kServiceStartPending) return State::Starting;
    if (status && status->currentState == platform::kServiceStopPending) return State::Stopping;
    return State::Running;
  }
  return status ? State::Stopped : State::NotInstalled;
}

const char* stateText(State state) {
  static const char* const texts[] = {"running", "stopped", "not installed", "starting",
                                      "stopping"};
  return texts[int(state)];
}

QString versionOf(Service row) {
  const QString executable = serviceRow(row).executable;
  return fileExists(executable) ? getFileVersion(executable) : QString();
}

void requestStart(const ServiceCommandStreams&, Service row) {
  startServiceByName(serviceRow(row).serviceName);
}

// As the dashboard's Stop: a refused stop request ends the service's processes by force.
void requestStop(const ServiceCommandStreams& streams, Service row) {
  try {
    stopServiceByName(serviceRow(row).serviceName);
  } catch (const std::exception& error) {
    streams.err << QStringLiteral(
                       "ControlCenter: %1 refused the stop request (%2); its processes "
                       "are ended.")
                       .arg(captionOf(row), oneLine(error))
                << Qt::endl;
    terminateProcessesByName(serviceRow(row).processImage);
  }
}

// One change of state: the state it ends in, how it is asked for and what is said about it;
// forced: how a row that is late is made to settle (none: it is only reported).
struct Change {
  State target;
  void (*request)(const ServiceCommandStreams&, Service row);
  const char* verb;
  const char* done;
  const char* already;
  const char* late;
  void (*forced)(Service row) = nullptr;
  const char* forcedText = nullptr;
};

// As the dashboard's Stop a second time: a stop that hangs ends the service's processes.
void endProcesses(Service row) {
  terminateProcessesByName(serviceRow(row).processImage);
}

const Change kStart = {State::Running,
                       requestStart,
                       "start",
                       "%1 started.",
                       "%1 is already running.",
                       "%1 did not start within %2."};
const Change kStop = {State::Stopped,
                      requestStop,
                      "stop",
                      "%1 stopped.",
                      "%1 is already stopped.",
                      "%1 did not stop within %2.",
                      endProcesses,
                      "%1 did not stop within %2: its processes are ended."};

struct Outcome {
  int exit = exitDone;
  std::vector<Service> settled;  // rows now in the change's target state

  void fail(int code) {
    if (exit == exitDone) exit = code;
  }
};

bool hasSettled(const Change& change, Service row) {
  return isProcessRunning(serviceRow(row).processImage) == (change.target == State::Running);
}

// A row asked to change, waited for. A started server is watched as the window watches it: one
// that ends within that time (another program holds one of its ports) did not start.
struct Asked {
  Service row;
  std::chrono::steady_clock::time_point at;
  bool seen = false;    // seen in the target state
  bool forced = false;  // made to settle after the timeout
};

bool watched(const Change& change, Service row) {
  return change.target == State::Running && row == Service::Server;
}

// A started service that the service manager already reports stopped has ended, also when no
// poll saw its process run (it ended between two).
bool endedUnseen(const Change& change, Service row) {
  if (change.target != State::Running) return false;
  const auto status = installedServiceStatus(serviceRow(row).serviceName);
  return status && status->currentState == platform::kServiceStopped;
}

// Reports a row once it has settled (and, when watched, stayed so); true when it is done with.
bool settle(const Change& change, const ServiceCommandStreams& streams, Asked& asked,
            Outcome& outcome) {
  const bool settled = hasSettled(change, asked.row);
  if (!settled && (asked.seen || endedUnseen(change, asked.row))) {
    const QString conflicts = watched(change, asked.row) ? serverPortConflicts() : QString();
    streams.err << QStringLiteral("ControlCenter: %1 ended right after it was started.")
                       .arg(captionOf(asked.row))
                << (conflicts.isEmpty() ? QString() : u'\n' + conflicts) << Qt::endl;
    outcome.fail(exitOperationFailed);
    return true;
  }
  asked.seen = settled;
  if (!settled) return false;
  if (watched(change, asked.row) && std::chrono::steady_clock::now() - asked.at < kServerStartWatch)
    return false;
  streams.out << QString::fromLatin1(change.done).arg(captionOf(asked.row)) << Qt::endl;
  outcome.settled.push_back(asked.row);
  return true;
}

QString said(const char* text, Service row, const QString& allowed) {
  return QStringLiteral("ControlCenter: ") + QString::fromLatin1(text).arg(captionOf(row), allowed);
}

// Waits for the asked rows together: until each has settled (a started server also through its
// watch), or the timeout has passed for those not seen settled yet. A change that can force a
// late row does so once, and gives it a little longer.
void await(const Change& change, const ServiceCommandStreams& streams, std::vector<Asked> asked,
           milliseconds timeout, Outcome& outcome) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout).count();
  const QString allowed =
      seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
  for (;;) {
    std::erase_if(asked, [&](Asked& row) { return settle(change, streams, row, outcome); });
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      std::erase_if(asked, [&](Asked& row) {
        if (row.seen) return false;
        if (change.forced && !row.forced) {
          streams.err << said(change.forcedText, row.row, allowed) << Qt::endl;
          change.forced(row.row);
          row.forced = true;
          return false;
        }
        if (row.forced && now < deadline + kForcedEndWait) return false;
        streams.err << said(change.late, row.row, allowed) << Qt::endl;
        outcome.fail(exitOperationFailed);
        return true;
      });
    }
    if (asked.empty()) return;
    std::this_thread::sleep_for(kSettlePoll);
  }
}

// Asks every row that is not in the target state yet, then waits for all of them together.
Outcome apply(const Change& change, const ServiceCommandStreams& streams,
              const std::vector<Service>& rows, bool named, milliseconds timeout) {
  Outcome outcome;
  std::vector<Asked> asked;
  for (Service row : rows) {
    try {
      const State state = stateOf(row);
      if (state == change.target) {
        streams.out << QString::fromLatin1(change.already).arg(captionOf(row)) << Qt::endl;
        outcome.settled.push_back(row);
      } else if (state == State::NotInstalled && named) {
        streams.err << QStringLiteral("ControlCenter: %1 is not installed.").arg(captionOf(row))
                    << Qt::endl;
        outcome.fail(exitNotInstalled);
      } else if (state == State::NotInstalled) {
        streams.out << QStringLiteral("%1 is not installed: passed over.").arg(captionOf(row))
                    << Qt::endl;
      } else {
        change.request(streams, row);
        asked.push_back({row, std::chrono::steady_clock::now()});
      }
    } catch (const std::exception& error) {
      streams.err << QStringLiteral("ControlCenter: cannot %1 %2: %3")
                         .arg(QString::fromLatin1(change.verb), captionOf(row), oneLine(error))
                  << Qt::endl;
      outcome.fail(exitOperationFailed);
    }
  }
  await(change, streams, asked, timeout, outcome);
  return outcome;
}

QJsonValue jsonVersion(Service row) {
  const QString version = versionOf(row);
  return version.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(version);
}

void printJson(const ServiceCommandStreams& streams) {
  QJsonArray services;
  for (Service row : commandLineRows()) {
    const ServiceConfigJson config = configJsonOf(row);
    services.append(QJsonObject{
        {QStringLiteral("name"), QString::fromLatin1(serviceRow(row).infix)},
        {QStringLiteral("serviceName"), QString::fromLatin1(serviceRow(row).serviceName)},
        {QStringLiteral("installed"), isServiceInstalled(serviceRow(row).serviceName)},
        {QStringLiteral("running"), isProcessRunning(serviceRow(row).processImage)},
        {QStringLiteral("state"), QString::fromLatin1(stateText(stateOf(row)))},
        {QStringLiteral("version"), jsonVersion(row)},
        {QStringLiteral("startType"), config.startType},
        {QStringLiteral("recovery"), config.recovery},
        {QStringLiteral("lastExit"), config.lastExit},
    });
  }
  streams.out << QJsonDocument(services).toJson(QJsonDocument::Indented);
}

void printTable(const ServiceCommandStreams& streams) {
  auto line = [&](const QString& name, const QString& state, const QString& version,
                  const QString& serviceName) {
    streams.out << name.leftJustified(21) << state.leftJustified(15) << version.leftJustified(12)
                << serviceName << Qt::endl;
  };
  line(QStringLiteral("Name"), QStringLiteral("State"), QStringLiteral("Version"),
       QStringLiteral("Service name"));
  for (Service row : commandLineRows()) {
    const QString version = versionOf(row);
    line(QString::fromLatin1(serviceRow(row).infix), QString::fromLatin1(stateText(stateOf(row))),
         version.isEmpty() ? QStringLiteral("n/a") : version,
         QString::fromLatin1(serviceRow(row).serviceName));
  }
}
}  // namespace

const std::vector<Service>& commandLineRows() {
  static const std::vector<Service> rows(kStartAllServices.begin(), kStartAllServices.end());
  return rows;
}

int printServiceStatus(const ServiceCommandStreams& streams, bool json) {
  try {
    json ? printJson(streams) : printTable(streams);
    return exitDone;
  } catch (const std::exception& error) {
    streams.out.flush();
    streams.err
        << QStringLiteral("ControlCenter: cannot read the services' states: %1").arg(oneLine(error))
        << Qt::endl;
    return exitOperationFailed;
  }
}

int startServices(const ServiceCommandStreams& streams, const std::vector<Service>& rows,
                  bool named, milliseconds timeout) {
  return apply(kStart, streams, rows, named, timeout).exit;
}

int stopServices(const ServiceCommandStreams& streams, const std::vector<Service>& rows, bool named,
                 milliseconds timeout) {
  return apply(kStop, streams, rows, named, timeout).exit;
}

// Only the rows that did stop are started again.
int restartServices(const ServiceCommandStreams& streams, const std::vector<Service>& rows,
                    bool named, milliseconds timeout) {
  Outcome stopped = apply(kStop, streams, rows, named, timeout);
  Outcome started = apply(kStart, streams, stopped.settled, named, timeout);
  return stopped.exit != exitDone ? stopped.exit : started.exit;
}
