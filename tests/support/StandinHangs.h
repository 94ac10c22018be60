#pragma once
// The stand-in services started while it lasts hang (stop themselves) once they have told the
// manager that they are starting or stopping, as a service stuck in its start or its clean-up.
#include <QtGlobal>

class StandinHangs {
 public:
  explicit StandinHangs(const char* moment) { qputenv(kVariable, moment); }
  ~StandinHangs() { qunsetenv(kVariable); }
  StandinHangs(const StandinHangs&) = delete;
  StandinHangs& operator=(const StandinHangs&) = delete;

 private:
  static constexpr char kVariable[] = "RINGLARK_STANDIN_HANGS";
};
