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

  // The machine's two accounts: the administrator, whose programs run elevated unless
  // setAdministrator(false), and a user who is no administrator, as whom the machine's calls
  // act after actAsOtherUser(true).
  static constexpr const wchar_t* kAdministratorSid =
      L"S-1-5-21-1004336348-1177238915-682003330-500";
  static constexpr const wchar_t* kOtherUserSid = L"S-1-5-21-1004336348-1177238915-682003330-1001";

  // Machine settings, for the setup tool and the tests.
  void setAdministrator(bool administrator);
  void actAsOtherUser(bool other);
  bool actingAsOtherUser() const;
  void setLongTimeFormat(const std::wstring& picture);
  void setTimeDesignators(const std::wstring& am, const std::wstring& pm);
  void setAnsiCodePage(std::uint32_t codePage);
  // Whether a replaced file is flushed to disk before it takes the old one's place, as a save
  // must be to survive a power cut (the default); the fuzz targets, which save thousands of files,
  // need not wait for the disk.
  void setFlushesToDisk(bool flushes) { flushesToDisk_ = flushes; }
  void setTempPath(const std::wstring& path);
  void setSpecialFolder(int csidl, const std::wstring& path);
  void setNetwork(const std::vector<NetworkAdapter>& adapters,
                  const std::vector<std::string>& resolverAddresses);
  // A registry value of another type than REG_DWORD (a REG_SZ text), as another program may
  // leave one; reading it as a number is refused.
  void setRegistryText(const std::wstring& subKey, const std::wstring& valueName,
                       const std::wstring& text);

  // What any account may do on the drive, as the account the machine runs as, each checked
  // against the folder's DACL as Windows checks it: a folder or file made there is owned by its
  // creator. A link (a junction for a folder, a file link otherwise) is a symbolic link of the
  // machine folder to the target's place; every call by name follows it. A link at an empty
  // folder makes that folder a junction.
  void createLink(const std::wstring& link, const std::wstring& target);
  void createFile(const std::wstring& path, const std::string& bytes);

  // The service database as a program's "/install" and "/uninstall" change it.
  void createService(const std::wstring& name, const std::wstring& binaryPath);
  void deleteService(const std::wstring& name);
  // A service's own report of its state (start-, stop-pending, running), as a Windows service
  // reports it to the manager; for the calling process.
  void reportServiceStatus(const std::wstring& name, std::uint32_t state);
  // How long the manager waits for a service to answer a start or a control before it fails
  // with 1053: 30 s unless set (tests set less).
  void setServiceControlWait(std::chrono::milliseconds wait);
  std::chrono::milliseconds serviceControlWait() const;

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
  std::optional<FileFacts> fileFacts(const std::wstring& path) override;
  void setFileDacl(const std::wstring& path, const std::vector<Ace>& aces,
                   DaclProtection protection) override;
  void createFolder(const std::wstring& path, const std::vector<Ace>& aces) override;
  std::wstring accountName(const std::wstring& sid) override;
  std::wstring currentUserSid() override;
  std::optional<std::string> readFile(
      const std::filesystem::path& file, const std::filesystem::path& trustedRoot,
      std::uint64_t maxBytes, const std::function<void(const Dacl&)>& checkSecurity) override;
  void replaceFile(const std::filesystem::path& file, std::string_view bytes,
                   const std::filesystem::path& trustedRoot, NewFileAccess access) override;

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
  // File security (SimSecurity.cpp).
  std::wstring securityKey(const std::wstring& path);
  std::wstring ownerOf(const std::wstring& key);
  Dacl daclOfKey(const std::wstring& key);
  void storeDacl(const std::wstring& key, const std::vector<Ace>& aces, DaclProtection protection);
  std::wstring creatorOwner();
  void recordNewEntry(const std::filesystem::path& native, const std::optional<Dacl>& dacl);
  void requireRight(const std::filesystem::path& nativeFolder, std::uint32_t right);
  Dacl securityOfNative(const std::filesystem::path& native);
  bool onDrive(const std::filesystem::path& native) const;
  void setSetting(const std::string& key, const std::wstring& value);

  std::filesystem::path folder_;
  bool flushesToDisk_ = true;
  std::vector<std::unique_ptr<sim::FileLock>> sessionLocks_;  // the session mutexes held
  ShellMessage shellMessage_;
};

}  // namespace platform
