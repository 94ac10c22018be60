#include "StandinLog.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>

std::wstring standinLogPath(const std::wstring& logName) {
  return std::wstring(kStandinLogFolder) + L"\\" + logName + L".log";
}

void writeStandinLog(platform::SimulatedHost& machine, const std::wstring& logName, const std::string& line) {
  if (logName.empty()) return;
  auto path = machine.nativePath(standinLogPath(logName));
  std::filesystem::create_directories(path.parent_path());
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
  std::ofstream(path, std::ios::app) << stamp << "  " << line << "\r\n";
}

std::unique_ptr<platform::SimulatedHost> machineFromEnvironment() {
  const char* folder = std::getenv(platform::SimulatedHost::kMachineVariable);
  if (!folder || !*folder) return nullptr;
  return std::make_unique<platform::SimulatedHost>(folder);
}
