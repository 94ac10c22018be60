#pragma once
// The one seam between the program and Windows. Each member mirrors one Win32 call (or a small
// group of them) closely, so that the Win32 implementation is a thin layer over the real API.
// Texts are wide strings as Windows gives them; no Qt here, so the mingw build can compile it.
// Failures raise platform::OsError carrying the Windows code, unless a member says otherwise.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// Access rights and controls named by the program.
enum : std::uint32_t {
  kScManagerConnect = 0x0001,
  kScManagerAllAccess = 0xF003F,
  kServiceQueryConfig = 0x0001,
  kServiceChangeConfig = 0x0002,
  kServiceQueryStatus = 0x0004,
  kServiceStart = 0x0010,
  kServiceStop = 0x0020,
  kServiceAllAccess = 0xF01FF,
  kServiceControlStop = 1,
  kProcessTerminate = 0x0001,
  kKeyRead = 0x20019,
  kKeyWrite = 0x20006,
  kKeyAllAccess = 0xF003F,
};

// ServiceStatus::currentState values the program reads.
enum : std::uint32_t {
  kServiceStopped = 1,
  kServiceStartPending = 2,
  kServiceStopPending = 3,
  kServiceRunning = 4
};
struct ServiceStatus {
  std::uint32_t serviceType = 0;
  std::uint32_t currentState = 0;
  std::uint32_t controlsAccepted = 0;
  std::uint32_t win32ExitCode = 0;
  std::uint32_t serviceSpecificExitCode = 0;
  std::uint32_t checkPoint = 0;
  std::uint32_t waitHint = 0;
  std::uint32_t processId = 0;  // QueryServiceStatusEx: the service's process while it runs
};

// How a service starts: QueryServiceConfigW's start type, and beside an automatic start the flag
// of SERVICE_CONFIG_DELAYED_AUTO_START_INFO.
enum : std::uint32_t { kServiceAutoStart = 2, kServiceDemandStart = 3, kServiceDisabled = 4 };
struct ServiceStartConfig {
  std::uint32_t startType = kServiceDemandStart;
  bool delayedAutoStart = false;
  bool operator==(const ServiceStartConfig&) const = default;
};

// What the service manager does when a service fails (SC_ACTION).
enum : std::uint32_t { kScActionNone = 0, kScActionRestart = 1 };
struct ServiceRecoveryAction {
  std::uint32_t type = kScActionNone;
  std::uint32_t delayMilliseconds = 0;
  bool operator==(const ServiceRecoveryAction&) const = default;
};

// SERVICE_FAILURE_ACTIONSW without reboot message and command, and the flag of
// SERVICE_CONFIG_FAILURE_ACTIONS_FLAG (a stop with an error code counts as a failure).
inline constexpr std::uint32_t kInfiniteResetPeriod = 0xFFFFFFFF;
struct ServiceFailureActions {
  std::uint32_t resetPeriodSeconds = 0;        // failures counted since; kInfiniteResetPeriod: ever
  std::vector<ServiceRecoveryAction> actions;  // the last one stands for every later failure
  bool onNonCrashFailures = false;
  bool operator==(const ServiceFailureActions&) const = default;
};

// An open service handle (OpenServiceW); closing is the destructor (CloseServiceHandle).
class ServiceHandle {
 public:
  virtual ~ServiceHandle() = default;
  virtual void start() = 0;                                      // StartServiceW, no arguments
  virtual ServiceStatus control(std::uint32_t controlCode) = 0;  // ControlService
  virtual ServiceStatus queryStatus() = 0;                       // QueryServiceStatusEx
  // QueryServiceConfigW / ChangeServiceConfigW with SERVICE_NO_CHANGE but the start type, and
  // Query/ChangeServiceConfig2W for the delayed start.
  virtual ServiceStartConfig startConfig() = 0;
  virtual void changeStartConfig(const ServiceStartConfig& config) = 0;
  // Query/ChangeServiceConfig2W: SERVICE_CONFIG_FAILURE_ACTIONS and its flag.
  virtual ServiceFailureActions failureActions() = 0;
  virtual void changeFailureActions(const ServiceFailureActions& actions) = 0;
};

// An open service control manager (OpenSCManagerW).
class ServiceManagerHandle {
 public:
  virtual ~ServiceManagerHandle() = default;
  virtual std::unique_ptr<ServiceHandle> openService(const std::wstring& name,
                                                     std::uint32_t access) = 0;
};

// How a claim of the session's instance name ended.
enum class InstanceClaim { Claimed, HeldByThisUser, HeldByAnotherUser };

struct ProcessEntry {
  std::uint32_t processId = 0;
  std::wstring exeFile;  // bare file name, as the snapshot carries it
};

class ProcessHandle {
 public:
  virtual ~ProcessHandle() = default;
  virtual void terminate(std::uint32_t exitCode) = 0;  // TerminateProcess
};

// Firewall automation objects ("HNetCfg.FwPolicy2" / "HNetCfg.FWRule"), properties set by name.
using AutomationValue = std::variant<std::wstring, std::int32_t, bool>;

class FirewallRule {
 public:
  virtual ~FirewallRule() = default;
  virtual void put(const std::wstring& property, const AutomationValue& value) = 0;
};

class FirewallPolicy {
 public:
  virtual ~FirewallPolicy() = default;
  virtual void addRule(FirewallRule& rule) = 0;           // Rules.Add
  virtual void removeRule(const std::wstring& name) = 0;  // Rules.Remove
};

// One access control entry; the trustee is a SID in string form ("S-1-1-0").
struct Ace {
  enum Type : std::uint8_t { Allowed = 0, Denied = 1 };
  Type type = Allowed;
  std::uint8_t flags =
      0;  // OBJECT_INHERIT 1, CONTAINER_INHERIT 2, NO_PROPAGATE 4, INHERIT_ONLY 8, INHERITED 0x10
  std::uint32_t mask = 0;
  std::wstring sid;
  bool operator==(const Ace&) const = default;
};

enum : std::uint8_t {
  kObjectInheritAce = 0x1,
  kContainerInheritAce = 0x2,
  kNoPropagateInheritAce = 0x4,
  kInheritOnlyAce = 0x8,
  kInheritedAce = 0x10,
};

struct Dacl {
  std::vector<Ace> aces;
  bool isProtected = false;
  std::wstring owner;  // the owner's SID when read
};

// Trustees the program names (SID strings, the same in every language).
inline constexpr const wchar_t* kSidEveryone = L"S-1-1-0";
inline constexpr const wchar_t* kSidCreatorOwner = L"S-1-3-0";
inline constexpr const wchar_t* kSidOwnerRights = L"S-1-3-4";
inline constexpr const wchar_t* kSidSystem = L"S-1-5-18";
inline constexpr const wchar_t* kSidAdministrators = L"S-1-5-32-544";
inline constexpr const wchar_t* kSidUsers = L"S-1-5-32-545";
inline constexpr const wchar_t* kSidTrustedInstaller =
    L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

// File and folder rights.
enum : std::uint32_t {
  kFileReadData = 0x1,    // list a folder
  kFileWriteData = 0x2,   // add a file to a folder
  kFileAppendData = 0x4,  // add a sub-folder to a folder
  kFileDeleteChild = 0x40,
  kFileDelete = 0x10000,
  kFileWriteDac = 0x40000,
  kFileWriteOwner = 0x80000,
  kFileReadAndExecute = 0x1200A9,
  kFileFullControl = 0x1F01FF,
  kGenericAll = 0x10000000,
  kGenericWrite = 0x40000000,
  kGenericRead = 0x80000000,
};

// What the open handle of a file or folder tells, the handle opened without following a
// reparse point at its own name (FILE_FLAG_OPEN_REPARSE_POINT).
struct FileFacts {
  bool directory = false;
  bool reparsePoint = false;  // a junction or link at the name itself
  std::wstring finalPath;     // GetFinalPathNameByHandleW: where the handle really is
  Dacl security;              // GetSecurityInfo on the handle: DACL and owner
};

// Who may have a new file: its folder's inheritable entries, or only its owner, SYSTEM and
// Administrators by a protected DACL given to CreateFileW itself.
enum class NewFileAccess { Inherited, OwnerOnly };

enum class DaclProtection { Keep, Unprotect, Protect };

// An open registry key (RegOpenKeyExW); closing is the destructor.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;
  virtual std::optional<std::uint32_t> readDword(
      const std::wstring& valueName) = 0;  // none when absent
  virtual void writeDword(const std::wstring& valueName, std::uint32_t value) = 0;
  virtual void deleteValue(const std::wstring& valueName) = 0;
};

struct UnicastAddress {
  std::string address;  // textual form, as the system would print it
  bool ipv4 = true;
  bool preferred = true;  // DAD state "preferred"
};

struct NetworkAdapter {
  std::wstring name;
  bool loopback = false;
  bool receiveOnly = false;
  std::vector<UnicastAddress> addresses;  // in the system's order
};

// A socket that listens on a local port: TCP listeners and bound UDP sockets, IPv4 and IPv6.
struct PortListener {
  enum Protocol : std::uint8_t { Tcp, Udp };
  Protocol protocol = Tcp;
  std::string address;  // local address, textual ("0.0.0.0" and "::" for every address)
  std::uint16_t port = 0;
  std::uint32_t processId = 0;
  std::wstring processName;  // image file name of the owner; empty once it has ended
};

// The locale's AM and PM designators; empty where the locale has none.
struct TimeDesignators {
  std::wstring am, pm;
};

struct FileVersion {
  std::uint32_t fileVersionMS = 0;
  std::uint32_t fileVersionLS = 0;
};

class WindowsHost {
 public:
  virtual ~WindowsHost() = default;

  // Service control manager of the local machine, default database.
  virtual std::unique_ptr<ServiceManagerHandle> openServiceManager(std::uint32_t access) = 0;

  // Processes: CreateToolhelp32Snapshot walk; OpenProcess.
  virtual std::vector<ProcessEntry> processSnapshot() = 0;
  virtual std::unique_ptr<ProcessHandle> openProcess(std::uint32_t access, bool inherit,
                                                     std::uint32_t processId) = 0;

  // Shell.
  virtual bool isUserAnAdmin() = 0;
  // ShellExecuteExW: 0 when the shell accepted the request, otherwise the Windows code of its
  // refusal (2 for a missing program), as GetLastError gives it. The shell shows the user its own
  // message about a refusal. Never raises.
  virtual std::uint32_t shellExecute(const std::wstring& verb, const std::wstring& file,
                                     const std::wstring& parameters, const std::wstring& directory,
                                     int showCommand) = 0;
  // Opens the file or address (a web page) as the desktop's user: through the desktop shell's
  // own process (IShellDispatch2::ShellExecute of the desktop's shell window), so that what it
  // starts never runs with this program's elevation. 0 once the shell took it, otherwise the
  // Windows code why not: without the desktop's shell an elevated program opens nothing
  // (ERROR_NOT_SUPPORTED), one without elevation opens it with shellExecute. Never raises.
  virtual std::uint32_t openAsDesktopUser(const std::wstring& file) = 0;
  // SHGetFolderPathW without creating; none on failure. Never raises.
  virtual std::optional<std::wstring> specialFolderPath(int csidl) = 0;
  // GetTempPathW into a buffer of bufferLength characters: returns what the system reports
  // (0 on failure, more than bufferLength when it does not fit); fills path only when it fits.
  virtual std::uint32_t tempPath(std::uint32_t bufferLength, std::wstring& path) = 0;
  // GetFileVersionInfoW + VerQueryValueW("\\"); none without a version resource. Never raises.
  virtual std::optional<FileVersion> fileVersion(const std::wstring& path) = 0;
  // GetModuleFileNameW of the program itself.
  virtual std::wstring ownExecutablePath() = 0;

  // One program instance per user session. Holds the session's named mutex ("Local\\" + name),
  // made this user's and open to this user only, for the life of the process. Held already by a
  // process of this user, which may then take the foreground (AllowSetForegroundWindow), or by
  // another user: then nobody of this user holds it, and the name is not taken as running.
  // Never raises.
  virtual InstanceClaim claimSessionMutex(const std::wstring& name) = 0;
  // Whether a local channel of the name (a named pipe; on the simulated machine Qt's socket file
  // in the temporary folder) exists that another user made: asked by the first instance before
  // it listens, so that it never serves on, nor removes, someone else's channel. Never raises.
  virtual bool localChannelOfAnotherUser(const std::wstring& name) = 0;
  // This user session's name (session id and the user's SID; on the simulated machine the
  // machine and the user's account): what the processes of one session share is named with it,
  // so that no other session and no other user meets it.
  virtual std::wstring sessionName() = 0;

  // Registry: open an HKEY_LOCAL_MACHINE key without creating it (raises when missing).
  virtual std::unique_ptr<RegistryKey> openLocalMachineKey(const std::wstring& subKey,
                                                           std::uint32_t access) = 0;

  // Firewall automation objects by ProgID.
  virtual std::unique_ptr<FirewallPolicy> createFirewallPolicy(const std::wstring& progId) = 0;
  virtual std::unique_ptr<FirewallRule> createFirewallRule(const std::wstring& progId) = 0;

  // File security by name (GetNamedSecurityInfoW / SetNamedSecurityInfoW): the DACL and, when
  // read, the owner; setting changes the DACL only.
  virtual Dacl namedFileDacl(const std::wstring& path) = 0;
  virtual void setNamedFileDacl(const std::wstring& path, const std::vector<Ace>& aces,
                                DaclProtection protection) = 0;

  // The same on handles, each opened without following a reparse point at its name. fileFacts
  // gives none when nothing has the name. setFileDacl refuses a reparse point (4395) and changes
  // the DACL of that one entry (SetSecurityInfo: no propagation below it).
  virtual std::optional<FileFacts> fileFacts(const std::wstring& path) = 0;
  virtual void setFileDacl(const std::wstring& path, const std::vector<Ace>& aces,
                           DaclProtection protection) = 0;
  // CreateDirectoryW with a protected DACL of the entries given, set at creation (none given:
  // the folder inherits its parent's); the owner is the creator's default (Administrators for
  // an elevated administrator). 183 when it exists.
  virtual void createFolder(const std::wstring& path, const std::vector<Ace>& aces) = 0;
  // LookupAccountSidW: the account's name ("Everyone", "BUILTIN\\Users"), else the SID as given.
  virtual std::wstring accountName(const std::wstring& sid) = 0;
  // The SID of the user the program runs as (the token's user).
  virtual std::wstring currentUserSid() = 0;

  // Network information: GetAdaptersAddresses; getaddrinfo of the own host name.
  virtual std::vector<NetworkAdapter> networkAdapters() = 0;
  virtual std::vector<std::string> ownHostAddresses() = 0;
  // GetExtendedTcpTable (listeners) and GetExtendedUdpTable with owning process ids, named
  // through the process snapshot.
  virtual std::vector<PortListener> listeningPorts() = 0;

  // The user's locale: LOCALE_SLONGTIMEFORMAT picture ("h:mm:ss tt"); GetACP.
  virtual std::wstring longTimeFormat() = 0;
  // LOCALE_S1159 and LOCALE_S2359.
  virtual TimeDesignators timeDesignators() = 0;
  virtual std::uint32_t ansiCodePage() = 0;

  // Path mapping between the Windows paths the program stores and the files it opens itself.
  virtual std::filesystem::path nativePath(const std::wstring& windowsPath) = 0;
  virtual std::wstring windowsPath(const std::filesystem::path& nativePath) = 0;

  // The program's own files (named as nativePath gives them). Neither follows a reparse point:
  // one at the file's name is refused (4395), and with a trustedRoot (a folder above the file
  // that the program trusts) so is one on the way below it, both found on the open handle by
  // its final path. An empty trustedRoot checks the name only.
  //
  // readFile: the whole file, none when it does not exist; more than maxBytes is refused (223).
  // checkSecurity, when given, sees the handle's DACL and owner before a byte is read and
  // raises to refuse the file.
  virtual std::optional<std::string> readFile(
      const std::filesystem::path& file, const std::filesystem::path& trustedRoot,
      std::uint64_t maxBytes, const std::function<void(const Dacl&)>& checkSecurity = {}) = 0;
  // Replaces the file with bytes in one step: a new temporary file of an unguessable name in the
  // same folder is written, flushed to disk and closed, then moved over the file by its handle.
  // Each step is checked; on any failure the temporary file is deleted and the file stays as it
  // was. A read-only file is refused, as Windows does.
  virtual void replaceFile(const std::filesystem::path& file, std::string_view bytes,
                           const std::filesystem::path& trustedRoot = {},
                           NewFileAccess access = NewFileAccess::Inherited) = 0;
};

// The process-wide instance. setHost replaces it (the program sets it once; tests per case).
WindowsHost& host();
void setHost(std::unique_ptr<WindowsHost> newHost);
// Whether a host has been set up (the setup tools and some tests run without one).
bool hostIsSet();

}  // namespace platform
