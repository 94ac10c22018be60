#pragma once
// Processes of a simulated machine: real processes of this system whose environment carries the
// machine's marker (as a prefix marks its processes), so two machines never see each other's.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/WindowsHost.h"

namespace platform::sim {

// Starts exe detached from the caller (own session, not a child to reap). Raises OsError with
// the Windows code of an exec failure. extraEnvironment holds "NAME=value" entries.
std::uint32_t spawnDetached(const std::filesystem::path& exe,
                            const std::vector<std::string>& arguments,
                            const std::vector<std::string>& extraEnvironment);

// Starts exe as a child of the caller with the caller's standard streams; waitForChild reaps it.
std::uint32_t spawnChild(const std::filesystem::path& exe,
                         const std::vector<std::string>& arguments,
                         const std::vector<std::string>& extraEnvironment);

// The child's exit code (128 + signal number when a signal ended it), or nothing when it still
// runs after timeout.
std::optional<int> waitForChild(std::uint32_t processId, std::chrono::milliseconds timeout);

// Keeps the machine's processes in registry (pid and kernel start time, so that a reused pid is
// not taken for one of them): a snapshot then costs what the machine runs, not what the host runs.
// Recording also drops the entries of processes that have ended.
void recordProcess(const std::filesystem::path& registry, std::uint32_t processId);

// The recorded processes and those they forked, still marked with "marker" (the whole
// "NAME=value" entry), with their image names.
std::vector<ProcessEntry> markedProcesses(const std::filesystem::path& registry,
                                          const std::string& marker);
bool isMarkedProcess(std::uint32_t processId, const std::string& marker);

// Splits a Windows command-line parameter text the way programs receive it.
std::vector<std::wstring> splitCommandLine(const std::wstring& parameters);

}  // namespace platform::sim
