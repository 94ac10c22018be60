#pragma once
// Shared by the benchmarks of windows that load many rows: psql fetching the same rows (the
// anchor), the program's resident memory, the median of a figure.
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestDatabase.h"

// psql fetching the rows of the statement from the test server, thrown away as they come.
inline double psqlMilliseconds(const char* select) {
  QElapsedTimer clock;
  clock.start();
  const int code =
      QProcess::execute("psql", {"-X", "-q", "-h", testDatabaseFolder() + "/server/socket", "-p",
                                 QString::number(kDatabasePort), "-U", "postgres", "-d",
                                 kDatabaseName, "-o", "/dev/null", "-c", select});
  if (code != 0) throw std::runtime_error("psql could not fetch the rows");
  return double(clock.nsecsElapsed()) / 1e6;
}

// Resident memory: all of it, and the program's own (anonymous) part, without the pages of
// libraries and fonts mapped from files, which the first rows on screen bring in once.
struct Resident {
  double all = 0, own = 0;
};

inline Resident residentMegabytes() {
  std::ifstream status("/proc/self/status");
  Resident resident;
  for (std::string key; status >> key;) {
    double kilobytes = 0;
    if (key == "VmRSS:" && status >> kilobytes) resident.all = kilobytes / 1024.0;
    if (key == "RssAnon:" && status >> kilobytes) resident.own = kilobytes / 1024.0;
  }
  return resident;
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}
