#pragma once
// A figure beside its anchor: what a plain program (a command of the system, a bare Qt widget)
// takes for the same work, measured in the same run. Each iteration times the figure, then the
// anchor, so that both meet the machine in the same state; the anchor is left out of an iteration
// while it has taken longer than the figure so far, else a figure far quicker than its anchor
// would run as long as a thousand anchors. The iteration time is the figure's (register with
// UseManualTime), the CPU column both's; counters: anchor_ms, the anchor's mean over its
// anchor_runs, and ratio, the figure's mean over the anchor's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

template <class Work>
double millisecondsOf(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

class BesideAnchor {
 public:
  explicit BesideAnchor(benchmark::State& state) : m_state(state) {}

  template <class Work>
  void figure(Work&& work) {
    const double milliseconds = millisecondsOf(work);
    m_state.SetIterationTime(milliseconds / 1000);
    m_figure += milliseconds;
  }
  template <class Work>
  void anchor(Work&& work) {
    if (m_anchorRuns > 0 && m_anchor > m_figure) return;
    m_anchor += millisecondsOf(work);
    ++m_anchorRuns;
  }
  // After the loop.
  void report() {
    if (m_state.iterations() == 0 || m_anchorRuns == 0 || m_anchor <= 0) return;
    const double anchor = m_anchor / m_anchorRuns;
    m_state.counters["anchor_ms"] = anchor;
    m_state.counters["anchor_runs"] = m_anchorRuns;
    m_state.counters["ratio"] = m_figure / double(m_state.iterations()) / anchor;
  }

 private:
  benchmark::State& m_state;
  double m_figure = 0, m_anchor = 0;
  int m_anchorRuns = 0;
};

// Runs a command of the system with its output thrown away; raises when it fails.
inline void runCommand(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int status = 0;
  const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (failed != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    throw std::runtime_error(arguments.front() + " failed");
}
