#pragma once
// A temporary simulated Windows machine, installed as the process-wide host for one test.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/simulated/SimulatedHost.h"

class TestMachine {
 public:
  TestMachine();  // empty machine in a fresh temporary folder; becomes platform::host()
  // The same, its host made by make from the folder (a simulated machine of the test's own).
  using HostMaker =
      std::function<std::unique_ptr<platform::SimulatedHost>(const std::filesystem::path&)>;
  explicit TestMachine(const HostMaker& make);
  ~TestMachine();  // ends the machine's processes and removes the folder
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;

  platform::SimulatedHost& host() { return *host_; }
  const std::filesystem::path& folder() const { return folder_; }

  // Copies the native stand-in built for the given executable name (for example
  // "Ringlark5Server.exe") to the Windows path given, creating its folder.
  void installStandin(const std::string& standinName, const std::wstring& windowsPath);
  // Writes a file at a Windows path of the machine (folders created).
  void writeFile(const std::wstring& windowsPath, const std::string& bytes);
  std::string readFile(const std::wstring& windowsPath);
  // Puts raw text in place of a setting of the machine's own configuration (to damage it).
  void setRawSetting(const std::string& key, const std::string& text);
  // Whether the service says it runs within the wait. A started service is start-pending until
  // its program says so, and refuses every control meanwhile (1061), as on Windows.
  bool serviceReportsRunning(const std::wstring& name);

 private:
  std::filesystem::path folder_;
  platform::SimulatedHost* host_ = nullptr;
};

// Native folder of the built stand-ins.
std::filesystem::path standinDirectory();

// Polls condition until it holds or the time runs out; processes end asynchronously.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 20000);
