#pragma once
// The stand-ins' logs: one text file per log name in the server's log folder of the machine.
#include <string>

#include "platform/simulated/SimulatedHost.h"

constexpr const wchar_t* kStandinLogFolder = L"C:\\ProgramData\\Norvalex Software\\Ringlark5Server\\Logs";

std::wstring standinLogPath(const std::wstring& logName);
void writeStandinLog(platform::SimulatedHost& machine, const std::wstring& logName, const std::string& line);
// The machine named by the environment, or none when the program runs outside a machine.
std::unique_ptr<platform::SimulatedHost> machineFromEnvironment();
