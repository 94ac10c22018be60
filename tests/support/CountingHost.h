#pragma once
// A simulated machine that counts what the status poll asks of Windows: opens of the service
// manager, and reads of program files' versions with the bytes they read (the simulated machine,
// as a version search without the system's loader, reads the whole file).
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/simulated/SimulatedHost.h"

class CountingHost : public platform::SimulatedHost {
 public:
  using SimulatedHost::SimulatedHost;

  std::unique_ptr<platform::ServiceManagerHandle> openServiceManager(
      std::uint32_t access) override {
    ++counts.managerOpens;
    return SimulatedHost::openServiceManager(access);
  }
  std::optional<platform::FileVersion> fileVersion(const std::wstring& path) override {
    ++counts.versionReads;
    std::error_code missing;
    const auto size = std::filesystem::file_size(nativePath(path), missing);
    if (!missing) counts.versionBytes += size;
    return SimulatedHost::fileVersion(path);
  }

  struct Counts {
    int managerOpens = 0;
    int versionReads = 0;
    std::uintmax_t versionBytes = 0;
  };
  Counts counts;
};

inline std::unique_ptr<platform::SimulatedHost> makeCountingHost(
    const std::filesystem::path& folder) {
  return std::make_unique<CountingHost>(folder);
}
