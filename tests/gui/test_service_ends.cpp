// How the status poll judges a service's end, and what it says of it: an end this program did
// not ask for, also one already restarted; the exit code; what recovery does by Windows' count.
#include <QtTest>
#include <optional>
#include <vector>

#include "app/ServiceEndText.h"
#include "app/ServiceEndWatch.h"
#include "support/TestMachine.h"
#include "system/LocaleTime.h"

namespace {
using platform::ServiceStatus;
const QDateTime kNoon(QDate(2026, 12, 14), QTime(12, 0, 0));
constexpr Service kRow = Service::Server;

ServiceStatus isRunning(std::uint32_t processId) {
  ServiceStatus status;
  status.currentState = 4;
  status.processId = processId;
  return status;
}

ServiceStatus Stopped(std::uint32_t exitCode, std::uint32_t serviceCode = 0) {
  ServiceStatus status;
  status.currentState = 1;
  status.win32ExitCode = exitCode;
  status.serviceSpecificExitCode = serviceCode;
  return status;
}

struct Look {
  RowState state;
  std::optional<ServiceStatus> status;
};

QString time(int seconds) {
  return formatLongTime(kNoon.addSecs(seconds).time());
}
}  // namespace

class ServiceEnds : public QObject {
  Q_OBJECT
 private slots:
  void anEndIsSeenOnceAndOnlyWhenNotAskedFor();
  void theSentenceSaysTheExitAndWhatRecoveryDoes();
  void anEndHeldFromBeforeAStartThatFailedUnseenIsDropped();

 private:
  TestMachine m_machine;  // the times are written as the machine's locale writes them
};

// Each case: looks a poll apart; the sentence of the end the last look shows, or none.
void ServiceEnds::anEndIsSeenOnceAndOnlyWhenNotAskedFor() {
  using S = RowState;
  struct Case {
    const char* name;
    bool stopAsked;  // this program asked for a stop after the first look
    std::vector<Look> looks;
    const char* sentence;  // of an end at the last look; nullptr: no end there
  };
  const ServiceStatus crashed = Stopped(1067);
  const Case cases[] = {
      {"crash, seen stopped",
       false,
       {{S::Running, isRunning(10)}, {S::Stopped, crashed}},
       "Server stopped at %1, exit code 1067: The process terminated unexpectedly."},
      {"restarted between two polls",
       false,
       {{S::Running, isRunning(10)}, {S::Running, isRunning(11)}},
       "Server stopped at %1, exit code 1067: The process terminated unexpectedly. It was "
       "restarted."},
      {"the process list a look behind the manager",
       false,
       {{S::Running, isRunning(10)}, {S::Stopped, isRunning(11)}, {S::Running, isRunning(11)}},
       nullptr},
      {"the manager still lists the ended process",
       false,
       {{S::Running, isRunning(10)}, {S::Stopped, isRunning(10)}},
       "Server stopped at %1."},
      {"a stop asked for", true, {{S::Running, isRunning(10)}, {S::Stopped, Stopped(0)}}, nullptr},
      {"a restart asked for, done within a poll",
       true,
       {{S::Running, isRunning(10)}, {S::Running, isRunning(12)}},
       nullptr},
      {"unknown between",
       false,
       {{S::Running, isRunning(10)}, {S::Unknown, std::nullopt}, {S::Stopped, crashed}},
       "Server stopped at %1, exit code 1067: The process terminated unexpectedly."},
      {"removed while it ran",
       false,
       {{S::Running, isRunning(10)}, {S::NotInstalled, std::nullopt}},
       "Server stopped at %1 and is no longer installed."},
      {"a service's own code",
       false,
       {{S::Running, isRunning(10)}, {S::Stopped, Stopped(1066, 42)}},
       "Server stopped at %1, service-specific exit code 42."},
      {"stopped at the first look", false, {{S::Stopped, crashed}}, nullptr},
  };
  for (const Case& c : cases) {
    ServiceEndWatch watch;
    bool ended = false;
    int second = 0;
    for (const Look& look : c.looks) {
      ended = watch.observe(kRow, look.state, look.status, kNoon.addSecs(second));
      if (c.stopAsked && second == 0) watch.expectStop(kRow, kNoon);
      second += 2;
    }
    QVERIFY2(ended == (c.sentence != nullptr), c.name);
    if (!c.sentence) continue;
    QCOMPARE(endSentence("Server", *watch.lastEnd(kRow)),
             QString(c.sentence).arg(time(second - 2)));
  }
}

// Each case: the recovery settings and the ends (seconds after noon, exit code, whether the
// service was already running again); the last end's sentence.
void ServiceEnds::theSentenceSaysTheExitAndWhatRecoveryDoes() {
  using platform::kScActionNone;
  using platform::kScActionRestart;
  struct End {
    int second;
    std::uint32_t exitCode;
    bool restarted;
    std::optional<platform::ServiceFailureActions> changedTo = {};  // the settings from here on
  };
  struct Case {
    const char* name;
    platform::ServiceFailureActions actions;
    std::vector<End> ends;
    QString sentence;
  };
  const QString crash = QStringLiteral(", exit code 1067: The process terminated unexpectedly.");
  const Case cases[] = {
      {"no actions",
       {86400, {}, false},
       {{0, 1067, false}},
       "S stopped at " + time(0) + crash + " Recovery does not restart it."},
      {"restart after a minute",
       {86400, {{kScActionRestart, 60000}}, false},
       {{0, 1067, false}},
       "S stopped at " + time(0) + crash + " Recovery restarts it at " + time(60) + "."},
      {"restart at once, not yet seen",
       {86400, {{kScActionRestart, 0}}, false},
       {{0, 1067, false}},
       "S stopped at " + time(0) + crash + " Recovery restarts it now."},
      {"a clean stop is no failure",
       {86400, {{kScActionRestart, 0}}, false},
       {{0, 0, false}},
       "S stopped at " + time(0) + "."},
      {"an error code counts with the flag",
       {86400, {{kScActionRestart, 60000}}, true},
       {{0, 5, false}},
       "S stopped at " + time(0) + ", exit code 5: Access is denied. Recovery restarts it at " +
           time(60) + "."},
      {"second failure takes the second action",
       {86400, {{kScActionRestart, 0}, {kScActionNone, 0}}, false},
       {{0, 1067, true}, {30, 1067, false}},
       "S stopped at " + time(30) + crash + " Recovery does not restart it."},
      {"a recovery change starts the count again",
       {86400, {{kScActionRestart, 0}, {kScActionNone, 0}}, false},
       {{0, 1067, true},
        {30, 1067, true,
         platform::ServiceFailureActions{
             86400, {{kScActionRestart, 0}, {kScActionRestart, 120000}}, false}},
        {33, 1067, false}},
       "S stopped at " + time(33) + crash + " Recovery restarts it at " + time(153) + "."},
      {"the same settings written again keep the count",
       {86400, {{kScActionRestart, 0}, {kScActionNone, 0}}, false},
       {{0, 1067, true},
        {30, 1067, false,
         platform::ServiceFailureActions{
             86400, {{kScActionRestart, 0}, {kScActionNone, 0}}, false}}},
       "S stopped at " + time(30) + crash + " Recovery does not restart it."},
      {"the count starts again after the reset period",
       {60, {{kScActionRestart, 0}, {kScActionNone, 0}}, false},
       {{0, 1067, true}, {90, 1067, false}},
       "S stopped at " + time(90) + crash + " Recovery restarts it now."},
  };
  for (const Case& c : cases) {
    ServiceEndWatch watch;
    std::uint32_t process = 100;
    platform::ServiceFailureActions actions = c.actions;
    for (const End& end : c.ends) {
      if (end.changedTo) actions = *end.changedTo;
      const QDateTime at = kNoon.addSecs(end.second);
      watch.observe(kRow, RowState::Running, isRunning(process), at.addSecs(-2));
      const bool seen = end.restarted
                            ? watch.observe(kRow, RowState::Running, isRunning(++process), at)
                            : watch.observe(kRow, RowState::Stopped, Stopped(end.exitCode), at);
      QVERIFY2(seen, c.name);
      watch.forecast(kRow, actions);
      ++process;
    }
    QCOMPARE(endSentence("S", *watch.lastEnd(kRow)), c.sentence);
  }
  // A forecast restart that has not come two polls after its time is no longer promised (the
  // manager may have counted failures from before this program started).
  ServiceEndWatch watch;
  watch.observe(kRow, RowState::Running, isRunning(7), kNoon);
  watch.observe(kRow, RowState::Stopped, Stopped(1067), kNoon.addSecs(2));
  watch.forecast(kRow, {86400, {{kScActionRestart, 0}}, false});
  const ServiceEnd& end = *watch.lastEnd(kRow);
  QVERIFY(endSentence("S", end, kNoon.addSecs(4)).endsWith(" Recovery restarts it now."));
  QVERIFY(endSentence("S", end, kNoon.addSecs(10))
              .endsWith(" Recovery was to restart it at " + time(2) + "."));
  QCOMPARE(endSummary(end, kNoon.addSecs(10)),
           "Stopped " + time(2) + ", exit code 1067; restart was due " + time(2));
}

// The last end is the manager's to tell once a start by this program ended before any poll saw
// it run; a start seen running keeps the end (it was running again) until a new one is seen.
void ServiceEnds::anEndHeldFromBeforeAStartThatFailedUnseenIsDropped() {
  using S = RowState;
  struct Case {
    const char* name;
    std::vector<Look> afterStart;
    bool kept;
  };
  const Case cases[] = {
      {"failed before a poll", {{S::Stopped, Stopped(1067)}}, false},
      {"failed twice", {{S::Stopped, Stopped(1067)}, {S::Stopped, Stopped(1067)}}, false},
      {"seen running", {{S::Running, isRunning(20)}}, true},
      {"seen running, then a stop asked for elsewhere is a new end",
       {{S::Running, isRunning(20)}, {S::Stopped, Stopped(0)}},
       true},
      {"not known for a poll", {{S::Unknown, std::nullopt}, {S::Stopped, Stopped(1067)}}, false},
  };
  for (const Case& c : cases) {
    ServiceEndWatch watch;
    watch.observe(kRow, S::Running, isRunning(10), kNoon);
    QVERIFY(watch.observe(kRow, S::Stopped, Stopped(1067), kNoon.addSecs(2)));
    watch.noteStart(kRow);
    int second = 60;
    for (const Look& look : c.afterStart)
      watch.observe(kRow, look.state, look.status, kNoon.addSecs(second += 2));
    QVERIFY2(watch.lastEnd(kRow).has_value() == c.kept, c.name);
  }
}

QTEST_MAIN(ServiceEnds)
#include "test_service_ends.moc"
