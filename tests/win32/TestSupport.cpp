#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/OsError.h"

namespace {
constexpr int kPollMilliseconds = 20;
constexpr DWORD kProgramEndMilliseconds = 30000;
}  // namespace

bool waitUntil(const std::function<bool()>& condition, int milliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
  }
  return true;
}

std::uint32_t osErrorCode(const std::function<void()>& call) {
  try {
    call();
  } catch (const platform::OsError& error) {
    return error.code();
  }
  return 0;
}

std::wstring besideTests(const std::wstring& fileName) {
  wchar_t own[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  return (std::filesystem::path(own).parent_path() / fileName).wstring();
}

ScratchFolder::ScratchFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  path_ = std::wstring(temp) + L"rl-win32-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
          std::to_wstring(GetTickCount64());
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::wstring ScratchFolder::writeFile(const std::wstring& name, const std::string& bytes) {
  std::wstring file = path_ + L"\\" + name;
  std::ofstream(std::filesystem::path(file), std::ios::binary) << bytes;
  return file;
}

platform::win32::KernelHandle startProcess(const std::wstring& exe, const std::wstring& arguments) {
  std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return nullptr;
  CloseHandle(process.hThread);
  return platform::win32::KernelHandle(process.hProcess);
}

DWORD runToEnd(const std::wstring& exe, const std::wstring& arguments) {
  auto process = startProcess(exe, arguments);
  if (!process) {
    ADD_FAILURE() << "could not start the program: error " << GetLastError();
    return STILL_ACTIVE;
  }
  const DWORD waited = WaitForSingleObject(process.get(), kProgramEndMilliseconds);
  if (waited != WAIT_OBJECT_0) {
    ADD_FAILURE() << "the program did not end: wait result " << waited << ", error "
                  << GetLastError();
    return STILL_ACTIVE;
  }
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process.get(), &code);
  return code;
}

bool waitForServiceState(const std::wstring& serviceName, DWORD state) {
  platform::win32::ScHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
  if (!manager) return false;
  platform::win32::ScHandle service(
      OpenServiceW(manager.get(), serviceName.c_str(), SERVICE_QUERY_STATUS));
  return service && waitUntil([&] {
           SERVICE_STATUS status{};
           return QueryServiceStatus(service.get(), &status) && status.dwCurrentState == state;
         });
}
