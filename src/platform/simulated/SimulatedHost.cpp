#include "platform/simulated/SimulatedHost.h"

#include <cstring>
#include <fstream>

#include "platform/Utf.h"
#include "platform/simulated/MachineStore.h"
#include "platform/simulated/SimProcesses.h"

namespace platform {
namespace fs = std::filesystem;
using sim::Record;

namespace {
// An empty machine: one administrator, an English (United States) locale, the network pinned
// to loopback addresses so that nothing ever leaves this computer.
const std::vector<Record> kDefaultSettings = {
    {"administrator", "1"},
    {"longTimeFormat", "h:mm:ss tt"},
    {"timeAM", "AM"},
    {"timePM", "PM"},
    {"ansiCodePage", "1252"},
    {"tempPath", "C:\\Users\\Administrator\\AppData\\Local\\Temp\\"},
    {"programPath", "C:\\Ringlark5Server\\ControlCenter.exe"},
    {"csidl.5", "C:\\Users\\Administrator\\Documents"},
    {"csidl.35", "C:\\ProgramData"},
    {"csidl.38", "C:\\Program Files"},
    {"csidl.46", "C:\\Users\\Public\\Documents"},
};

const std::vector<const char*> kDefaultFolders = {
    "Users/Public/Documents",
    "Users/Administrator/Documents",
    "Users/Administrator/AppData/Local/Temp",
    "ProgramData",
    "Program Files",
    "Windows/System32",
};

std::vector<NetworkAdapter> defaultAdapters() {
  return {{L"Loopback Pseudo-Interface 1", true, false, {{"127.0.0.1", true, true}}},
          {L"Ethernet", false, false, {{"127.0.0.2", true, true}}}};
}

std::wstring dropDrive(std::wstring path, wchar_t& drive) {
  for (auto& c : path) c = c == L'/' ? L'\\' : c;
  drive = L'c';
  if (path.size() >= 2 && path[1] == L':') {
    drive = wchar_t(std::towlower(std::wint_t(path[0])));
    path.erase(0, 2);
  }
  return path;
}

// The existing entry of folder whose name equals name without regard to case.
std::string findIgnoringCase(const fs::path& folder, const std::string& name) {
  std::error_code error;
  if (fs::exists(folder / name, error)) return name;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::string candidate = entry.path().filename().string();
    if (sameTextIgnoringCase(fromUtf8(candidate), fromUtf8(name))) return candidate;
  }
  return name;
}
}  // namespace

SimulatedHost::SimulatedHost(const fs::path& folder)
    : folder_(fs::weakly_canonical(fs::absolute(folder))) {
  if (fs::exists(folder_ / "machine.conf")) return;
  fs::create_directories(folder_ / "services");
  for (const char* sub : kDefaultFolders) fs::create_directories(folder_ / "drive_c" / sub);
  sim::writeRecords(folder_ / "registry.conf",
                    {{"key", "SYSTEM\\CurrentControlSet\\Services\\LanmanServer\\Parameters"}});
  setNetwork(defaultAdapters(), {"127.0.0.2", "127.0.0.3"});
  sim::writeRecords(folder_ / "machine.conf", kDefaultSettings);
}

std::wstring SimulatedHost::setting(const std::string& key) const {
  for (const auto& record : sim::readRecords(folder_ / "machine.conf")) {
    if (record.size() >= 2 && record[0] == key) return fromUtf8(record[1]);
  }
  return {};
}

void SimulatedHost::setSetting(const std::string& key, const std::wstring& value) {
  auto records = sim::readRecords(folder_ / "machine.conf");
  std::erase_if(records, [&](const Record& r) { return !r.empty() && r[0] == key; });
  records.push_back({key, toUtf8(value)});
  sim::writeRecords(folder_ / "machine.conf", records);
}

void SimulatedHost::setAdministrator(bool administrator) {
  setSetting("administrator", administrator ? L"1" : L"0");
}
void SimulatedHost::setLongTimeFormat(const std::wstring& picture) {
  setSetting("longTimeFormat", picture);
}
void SimulatedHost::setTimeDesignators(const std::wstring& am, const std::wstring& pm) {
  setSetting("timeAM", am);
  setSetting("timePM", pm);
}
void SimulatedHost::setAnsiCodePage(std::uint32_t codePage) {
  setSetting("ansiCodePage", std::to_wstring(codePage));
}
void SimulatedHost::setTempPath(const std::wstring& path) {
  setSetting("tempPath", path);
}
void SimulatedHost::setSpecialFolder(int csidl, const std::wstring& path) {
  setSetting("csidl." + std::to_string(csidl), path);
}

void SimulatedHost::requireAdministrator() {
  if (!isUserAnAdmin()) throw sim::windowsError(kErrorAccessDenied);
}

bool SimulatedHost::isUserAnAdmin() {
  return setting("administrator") == L"1" && !actingAsOtherUser();
}
std::wstring SimulatedHost::longTimeFormat() {
  return setting("longTimeFormat");
}
TimeDesignators SimulatedHost::timeDesignators() {
  return {setting("timeAM"), setting("timePM")};
}
std::uint32_t SimulatedHost::ansiCodePage() {
  return sim::parseUnsigned(toUtf8(setting("ansiCodePage")));
}
std::wstring SimulatedHost::ownExecutablePath() {
  return setting("programPath");
}

std::optional<std::wstring> SimulatedHost::specialFolderPath(int csidl) {
  std::wstring path = setting("csidl." + std::to_string(csidl));
  if (path.empty()) return std::nullopt;
  return path;
}

std::uint32_t SimulatedHost::tempPath(std::uint32_t bufferLength, std::wstring& path) {
  std::wstring value = setting("tempPath");
  if (value.empty()) return 0;
  if (value.size() + 1 > bufferLength) return std::uint32_t(value.size() + 1);
  path = value;
  return std::uint32_t(value.size());
}

fs::path SimulatedHost::nativePath(const std::wstring& windowsPath) {
  wchar_t drive;
  std::wstring rest = dropDrive(windowsPath, drive);
  fs::path result = folder_ / ("drive_" + toUtf8(std::wstring(1, drive)));
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = rest.find(L'\\', start);
    if (end == std::wstring::npos) end = rest.size();
    std::wstring part = rest.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == L".") continue;
    if (part == L"..") {
      if (result.filename().string().rfind("drive_", 0) != 0) result = result.parent_path();
      continue;
    }
    result /= findIgnoringCase(result, toUtf8(part));
  }
  return result;
}

std::wstring SimulatedHost::windowsPath(const fs::path& nativePath) {
  fs::path absolute = fs::absolute(nativePath).lexically_normal();
  fs::path relative = absolute.lexically_relative(folder_);
  auto part = relative.begin();
  if (relative.empty() || part == relative.end() || part->string().rfind("drive_", 0) != 0 ||
      part->string().size() != 7) {
    return fromUtf8(nativePath.string());
  }
  std::wstring result(1, wchar_t(std::towupper(std::wint_t(part->string()[6]))));
  result += L":";
  for (++part; part != relative.end(); ++part) {
    if (!part->empty()) result += L"\\" + fromUtf8(part->string());
  }
  return result.size() == 2 ? result + L"\\" : result;
}

bool SimulatedHost::isDirectory(const std::wstring& windowsPath) {
  return fs::is_directory(nativePath(windowsPath));
}

}  // namespace platform
