#pragma once
// The program's service, process and shell routines as they drive the seam: the same calls
// with the same access rights in the same order. The program's own routines are Qt code, which
// the Windows build does not compile, so the Win32 tests reach Win32Host through these.
#include <cstdint>
#include <string>

void startServiceByName(const std::wstring& serviceName);
void stopServiceByName(const std::wstring& serviceName);
bool isServiceInstalled(const std::wstring& serviceName);
bool isProcessRunning(const std::wstring& exeFileName);
void terminateProcessesByName(const std::wstring& exeFileName);

void runElevated(const std::wstring& program, const std::wstring& parameters);
std::wstring getFileVersion(const std::wstring& fileName);  // "major.minor.release"
// Gives Everyone one allow entry with mask on an entry of a folder (one step of the folder
// permissions routine).
void grantEveryone(const std::wstring& entry, std::uint32_t mask);
