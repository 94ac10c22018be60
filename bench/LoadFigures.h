#pragma once
// Shared by the benchmarks of windows: the program's resident memory and its heap in use, the
// median of a figure.
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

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

// What the program has allocated and not yet freed, in kilobytes: unlike resident memory, it
// falls again when the allocations of what was measured before are freed.
inline double heapInUseKilobytes() {
  const struct mallinfo2 heap = ::mallinfo2();
  return double(heap.uordblks + heap.hblkhd) / 1024.0;
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}
