#pragma once
// A Windows machine simulated in a folder: its drive, service database, processes, registry,
// firewall, file security, accounts, network and locale. The platform of the demonstration
// machine and of the tests; written from what the program expects of Windows and nothing more.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/WindowsHost.h"

namespace platform {
namespace sim {
class FileLock;
}

class SimulatedHost : public WindowsHost {
 public:
  // Names the machine of a process; every process started for the machine carries it.
  static constexpr const char* kMachineVariable = "RINGLARK_MACHINE";

  // Opens the machine in folder, creating an empty one (nothing installed) when it is missing.
  explicit SimulatedHost(const std::filesystem::path& folder);
  ~SimulatedHost() override;  // releases the session mutexes it holds
  const std::filesystem::path& folder() const { return folder_; }

  // Machine settings, for the setup tool and the tests.
  void setAdministrator(bool administrator);
  void setLongTimeFormat(const std::wstring& picture);
  void setTimeDesignators(const std::wstring& am, const std::wstring& pm);
  void setAnsiCodePage(std::uint32_t codePage);
  void setTempPath(const std::wstring& path);
  void setSpecialFolder(int csidl, const std::wstring& path);
  void setNetwork(const std::vector<NetworkAdapter>& adapters,
                  const std::vector<std::string>& resolverAddresses);
  // A registry value of another type than REG_DWORD (a REG_SZ text), as another program may
  // leave one; reading it as a number is refused.
  void setRegistryText(const std::wstring& subKey, const std::wstring& valueName,
                       const std::wstring& text);

  // The service database as a program's "/install" and "/uninstall" change it.
  void createService(const std::wstring& name, const std::wstring& binaryPath);
  void deleteService(const std::wstring& name);

  // Starts a program of the machine directly as a process of the machine; returns its id.
  std::uint32_t startProcess(const std::wstring& windowsExe,
                             const std::vector<std::wstring>& arguments);
  // Runs a program of the machine as a child with this process's standard streams and waits for
  // it: its exit code, or nothing when it still runs after timeout.
  std::optional<int> runProgram(const std::wstring& windowsExe,
                                const std::vector<std::wstring>& arguments,
                                std::chrono::milliseconds timeout);

  // What the shell was asked to launch, oldest first.
  struct Launch {
    std::wstring verb, file, parameters, directory;
    bool accepted = false;
    std::uint32_t code = 0;  // of a refusal
  };
  std::vector<Launch> launches() const;

  // Shows the shell's own message about a launch it refused, as the Windows shell does; set by a
  // program with windows. Without one, a refusal is only reported to the caller.
  using ShellMessage = std::function<void(const std::wstring& file, std::uint32_t code)>;
  void setShellMessage(ShellMessage show) { shellMessage_ = std::move(show); }

  // Firewall rules as stored: each rule's properties in the order they were set.
  using RuleProperties = std::vector<std::pair<std::wstring, AutomationValue>>;
  std::vector<RuleProperties> firewallRules() const;

  // WindowsHost.
  std::unique_ptr<ServiceManagerHandle> openServiceManager(std::uint32_t access) override;
  std::vector<ProcessEntry> processSnapshot() override;
  std::unique_ptr<ProcessHandle> openProcess(std::uint32_t access, bool inherit,
                                             std::uint32_t processId) override;
  bool isUserAnAdmin() override;
  std::uint32_t shellExecute(const std::wstring& verb, const std::wstring& file,
                             const std::wstring& parameters, const std::wstring& directory,
                             int showCommand) override;
  std::uint32_t openAsDesktopUser(const std::wstring& file) override;
  std::optional<std::wstring> specialFolderPath(int csidl) override;
  std::uint32_t tempPath(std::uint32_t bufferLength, std::wstring& path) override;
  std::optional<FileVersion> fileVersion(const std::wstring& path) override;
  std::wstring ownExecutablePath() override;
  InstanceClaim claimSessionMutex(const std::wstring& name) override;
  bool localChannelOfAnotherUser(const std::wstring& name) override;
  std::wstring sessionName() override;
  std::unique_ptr<RegistryKey> openLocalMachineKey(const std::wstring& subKey,
                                                   std::uint32_t access) override;
  std::unique_ptr<FirewallPolicy> createFirewallPolicy(const std::wstring& progId) override;
  std::unique_ptr<FirewallRule> createFirewallRule(const std::wstring& progId) override;
  Dacl namedFileDacl(const std::wstring& path) override;
  void setNamedFileDacl(const std::wstring& path, const std::vector<Ace>& aces,
                        DaclProtection protection) override;
  std::vector<NetworkAdapter> networkAdapters() override;
  std::vector<std::string> ownHostAddresses() override;
  std::vector<PortListener> listeningPorts() override;
  std::wstring longTimeFormat() override;
  TimeDesignators timeDesignators() override;
  std::uint32_t ansiCodePage() override;
  std::filesystem::path nativePath(const std::wstring& windowsPath) override;
  std::wstring windowsPath(const std::filesystem::path& nativePath) override;
  void replaceFile(const std::filesystem::path& file, std::string_view bytes) override;

  // Shared by the parts of the machine (services, shell, firewall ...), not by the program.
  std::string marker() const;  // the environment entry that marks the machine's processes
  std::filesystem::path processRegistry() const;  // the processes the machine started
  void requireAdministrator();
  std::uint32_t launch(const std::wstring& verb, const std::wstring& file,
                       const std::wstring& parameters);
  bool isDirectory(const std::wstring& windowsPath);
  std::uint32_t spawn(const std::wstring& windowsExe, const std::vector<std::wstring>& arguments);

 private:
  std::wstring setting(const std::string& key) const;
  void setSetting(const std::string& key, const std::wstring& value);

  std::filesystem::path folder_;
  std::vector<std::unique_ptr<sim::FileLock>> sessionLocks_;  // the session mutexes held
  ShellMessage shellMessage_;
};

}  // namespace platform
