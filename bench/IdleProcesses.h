#pragma once
// Idle processes of the host, none of a simulated machine's: they make the host busy the way an
// administrator's server is. Ended by pid when the benchmark ends.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>
#include <vector>

extern char** environ;

class IdleProcesses {
 public:
  explicit IdleProcesses(int count) {
    char sleep[] = "sleep", seconds[] = "3600";
    char* argv[] = {sleep, seconds, nullptr};
    for (int i = 0; i < count; ++i) {
      pid_t pid = 0;
      if (::posix_spawnp(&pid, "sleep", nullptr, nullptr, argv, environ) != 0)
        throw std::runtime_error("could not start an idle process");
      pids_.push_back(pid);
    }
  }
  ~IdleProcesses() {
    for (pid_t pid : pids_) ::kill(pid, SIGKILL);
    for (pid_t pid : pids_) ::waitpid(pid, nullptr, 0);
  }
  IdleProcesses(const IdleProcesses&) = delete;
  IdleProcesses& operator=(const IdleProcesses&) = delete;

 private:
  std::vector<pid_t> pids_;
};
