#pragma once
// The Windows implementation of the seam: each member a thin layer over the Win32 call it
// mirrors. Free of Qt so that the mingw-w64 cross build can compile it.
#include "platform/WindowsHost.h"

namespace platform {

class Win32Host : public WindowsHost {
 public:
  // At the program's start, before any library is loaded on demand: libraries are looked for in
  // System32 only (SetDefaultDllDirectories), and never in the current folder, wherever the
  // program was started (SetDllDirectoryW("")). The program names no file relatively.
  static void restrictSearchPaths();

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
};

}  // namespace platform
