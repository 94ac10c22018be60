// File security of the simulated machine: each file or folder keeps its explicit entries and
// its protection in security.conf and its owner in owners.conf, keyed by its real place (a link
// on the way is followed, as Windows follows junctions by name); inherited entries are worked
// out from the parent folder by Windows' inheritance rules whenever the DACL is read. An entry
// made outside the machine's calls (by a test or the setup tool) belongs to Administrators.
#include <unistd.h>

#include <array>

#include "platform/Utf.h"
#include "platform/simulated/MachineStore.h"
#include "platform/simulated/SimulatedHost.h"

namespace platform {
namespace fs = std::filesystem;
namespace {
constexpr std::uint8_t kInheritBoth = kObjectInheritAce | kContainerInheritAce;
// Add a file, add a sub-folder, write extended attributes and attributes: ProgramData lets
// users make their own files and folders in it and in what it holds.
constexpr std::uint32_t kCreateEntries = 0x116;

Dacl rootDacl() {
  return {{{Ace::Allowed, kInheritBoth, kFileFullControl, kSidAdministrators},
           {Ace::Allowed, kInheritBoth, kFileFullControl, kSidSystem},
           {Ace::Allowed, kInheritBoth, kFileReadAndExecute, kSidUsers}},
          true};
}

// Folders that every user may add to, with Windows' default DACLs: the creator owns what they
// make (CREATOR OWNER). Public Documents lets users add entries to itself only.
Dacl sharedFolderDacl(std::uint8_t createInheritance) {
  return {{{Ace::Allowed, kInheritBoth, kFileFullControl, kSidSystem},
           {Ace::Allowed, kInheritBoth, kFileFullControl, kSidAdministrators},
           {Ace::Allowed, kInheritBoth | kInheritOnlyAce, kFileFullControl, kSidCreatorOwner},
           {Ace::Allowed, kInheritBoth, kFileReadAndExecute, kSidUsers},
           {Ace::Allowed, createInheritance, kCreateEntries, kSidUsers}},
          true};
}

std::optional<Dacl> defaultDacl(const std::wstring& key) {
  if (key == L"C:\\PROGRAMDATA") return sharedFolderDacl(kContainerInheritAce);
  if (key == L"C:\\USERS\\PUBLIC\\DOCUMENTS") return sharedFolderDacl(0);
  return std::nullopt;
}

std::wstring normalized(std::wstring path) {
  for (auto& c : path) c = c == L'/' ? L'\\' : c;
  while (path.size() > 3 && path.back() == L'\\') path.pop_back();
  return upperCase(path);
}

std::wstring parentOf(const std::wstring& path) {
  std::size_t cut = path.rfind(L'\\');
  if (cut == std::wstring::npos || path.size() <= 3) return {};
  return cut <= 2 ? path.substr(0, 3) : path.substr(0, cut);
}

// An inheritable entry of the parent as the child gets it; CREATOR OWNER stands for the
// child's owner there, and stays inheritable for what a folder holds.
std::vector<Ace> inherited(const Ace& ace, bool toFolder, const std::wstring& owner) {
  const bool creator = ace.sid == kSidCreatorOwner;
  Ace effective = ace;
  if (creator) effective.sid = owner;
  if (!toFolder) {
    if (!(ace.flags & kObjectInheritAce)) return {};
    effective.flags = kInheritedAce;
    return {effective};
  }
  const bool propagates = !(ace.flags & kNoPropagateInheritAce);
  std::vector<Ace> result;
  if (ace.flags & kContainerInheritAce) {
    effective.flags = kInheritedAce;
    if (!creator && propagates) effective.flags |= ace.flags & kInheritBoth;
    result.push_back(effective);
    if (creator && propagates)
      result.push_back({ace.type, std::uint8_t(ace.flags | kInheritedAce), ace.mask, ace.sid});
  } else if ((ace.flags & kObjectInheritAce) && propagates) {
    // Passed on to files only.
    result.push_back(
        {ace.type, kObjectInheritAce | kInheritOnlyAce | kInheritedAce, ace.mask, ace.sid});
  }
  return result;
}

sim::Record encode(const std::wstring& key, const Dacl& dacl) {
  sim::Record r{toUtf8(key), dacl.isProtected ? "1" : "0"};
  for (const auto& ace : dacl.aces) {
    r.insert(r.end(), {std::to_string(int(ace.type)), std::to_string(int(ace.flags)),
                       std::to_string(ace.mask), toUtf8(ace.sid)});
  }
  return r;
}

Dacl decode(const sim::Record& r) {
  Dacl dacl{{}, r.size() > 1 && r[1] == "1"};
  for (std::size_t i = 2; i + 3 < r.size(); i += 4) {
    const std::uint32_t type = sim::parseUnsigned(r[i]), flags = sim::parseUnsigned(r[i + 1]);
    if (type > Ace::Denied || flags > 0xFF) throw sim::windowsError(kErrorFileCorrupt);
    dacl.aces.push_back(
        {Ace::Type(type), std::uint8_t(flags), sim::parseUnsigned(r[i + 2]), fromUtf8(r[i + 3])});
  }
  return dacl;
}

std::optional<sim::Record> storedRecord(const fs::path& file, const std::wstring& key) {
  for (const auto& r : sim::readRecords(file))
    if (!r.empty() && fromUtf8(r[0]) == key) return r;
  return std::nullopt;
}

void storeRecord(const fs::path& file, const std::wstring& key, const sim::Record& record) {
  auto records = sim::readRecords(file);
  std::erase_if(records, [&](const sim::Record& r) { return !r.empty() && fromUtf8(r[0]) == key; });
  records.push_back(record);
  sim::writeRecords(file, records);
}

// The rights the trustees are granted by the entries that apply to the object itself; a deny
// entry takes away what no earlier entry granted.
std::uint32_t grantedRights(const Dacl& dacl, const std::vector<std::wstring>& trustees) {
  std::uint32_t granted = 0, denied = 0;
  for (const Ace& ace : dacl.aces) {
    if ((ace.flags & kInheritOnlyAce) ||
        std::find(trustees.begin(), trustees.end(), ace.sid) == trustees.end())
      continue;
    const std::uint32_t mask = ace.mask & kGenericAll ? kFileFullControl : ace.mask;
    if (ace.type == Ace::Denied)
      denied |= mask & ~granted;
    else
      granted |= mask & ~denied;
  }
  return granted;
}
}  // namespace

// The key of the entry the path names: the links on the way and at its name followed.
std::wstring SimulatedHost::securityKey(const std::wstring& path) {
  std::error_code error;
  const fs::path real = fs::canonical(nativePath(path), error);
  if (error) throw sim::windowsError(kErrorFileNotFound);
  return normalized(windowsPath(real));
}

std::wstring SimulatedHost::ownerOf(const std::wstring& key) {
  const auto record = storedRecord(folder_ / "owners.conf", key);
  return record && record->size() > 1 ? fromUtf8((*record)[1]) : kSidAdministrators;
}

void SimulatedHost::recordNewEntry(const fs::path& native, const std::optional<Dacl>& dacl) {
  const std::wstring key = securityKey(windowsPath(native));
  storeRecord(folder_ / "owners.conf", key, {toUtf8(key), toUtf8(creatorOwner())});
  // A new entry has no explicit entries of its own unless it was given them.
  auto file = folder_ / "security.conf";
  if (dacl) {
    storeRecord(file, key, encode(key, *dacl));
  } else if (storedRecord(file, key)) {
    auto records = sim::readRecords(file);
    std::erase_if(records,
                  [&](const sim::Record& r) { return !r.empty() && fromUtf8(r[0]) == key; });
    sim::writeRecords(file, records);
  }
}

Dacl SimulatedHost::daclOfKey(const std::wstring& key) {
  const std::wstring parent = parentOf(key);
  const auto record = storedRecord(folder_ / "security.conf", key);
  Dacl dacl =
      record ? decode(*record) : defaultDacl(key).value_or(parent.empty() ? rootDacl() : Dacl{});
  dacl.owner = parent.empty() ? kSidAdministrators : ownerOf(key);
  if (dacl.isProtected || parent.empty()) return dacl;
  const bool folder = isDirectory(key);
  for (const auto& ace : daclOfKey(parent).aces)
    for (const Ace& passed : inherited(ace, folder, dacl.owner)) dacl.aces.push_back(passed);
  return dacl;
}

Dacl SimulatedHost::namedFileDacl(const std::wstring& path) {
  return daclOfKey(securityKey(path));
}

void SimulatedHost::storeDacl(const std::wstring& key, const std::vector<Ace>& aces,
                              DaclProtection protection) {
  Dacl dacl{{}, protection == DaclProtection::Protect};
  if (protection == DaclProtection::Keep) dacl.isProtected = daclOfKey(key).isProtected;
  for (const auto& ace : aces)
    if (!(ace.flags & kInheritedAce)) dacl.aces.push_back(ace);
  storeRecord(folder_ / "security.conf", key, encode(key, dacl));
}

void SimulatedHost::setNamedFileDacl(const std::wstring& path, const std::vector<Ace>& aces,
                                     DaclProtection protection) {
  requireAdministrator();
  storeDacl(securityKey(path), aces, protection);
}

std::optional<FileFacts> SimulatedHost::fileFacts(const std::wstring& path) {
  const fs::path native = nativePath(path);
  std::error_code error;
  const fs::file_status status = fs::symlink_status(native, error);
  if (error || !fs::exists(status)) {
    if (error && error != std::errc::no_such_file_or_directory)
      throw sim::errnoError(error.value());
    return std::nullopt;
  }
  FileFacts facts;
  facts.reparsePoint = fs::is_symlink(status);
  // A link without a target opens as nothing.
  const fs::path real = fs::canonical(native, error);
  if (error) return facts.reparsePoint ? std::optional(facts) : std::nullopt;
  facts.directory = fs::is_directory(real);
  facts.finalPath = windowsPath(real);
  facts.security = daclOfKey(normalized(facts.finalPath));
  return facts;
}

void SimulatedHost::setFileDacl(const std::wstring& path, const std::vector<Ace>& aces,
                                DaclProtection protection) {
  requireAdministrator();
  const auto facts = fileFacts(path);
  if (!facts) throw sim::windowsError(kErrorFileNotFound);
  if (facts->reparsePoint) throw sim::windowsError(kErrorReparsePointEncountered);
  storeDacl(normalized(facts->finalPath), aces, protection);
}

void SimulatedHost::createFolder(const std::wstring& path, const std::vector<Ace>& aces) {
  const fs::path native = nativePath(path);
  requireRight(native.parent_path(), kFileAppendData);
  std::error_code error;
  if (!fs::create_directory(native, error)) {
    if (error) throw sim::errnoError(error.value());
    throw sim::windowsError(kErrorAlreadyExists);
  }
  recordNewEntry(native, aces.empty() ? std::nullopt : std::optional(Dacl{aces, true}));
}

// A well-known account's name as LookupAccountSidW gives it, or the SID itself.
std::wstring SimulatedHost::accountName(const std::wstring& sid) {
  static const std::array<std::pair<const wchar_t*, const wchar_t*>, 10> names = {{
      {kSidEveryone, L"Everyone"},
      {kSidCreatorOwner, L"CREATOR OWNER"},
      {kSidOwnerRights, L"OWNER RIGHTS"},
      {kSidSystem, L"NT AUTHORITY\\SYSTEM"},
      {kSidAdministrators, L"BUILTIN\\Administrators"},
      {kSidUsers, L"BUILTIN\\Users"},
      {L"S-1-5-11", L"NT AUTHORITY\\Authenticated Users"},
      {L"S-1-5-4", L"NT AUTHORITY\\INTERACTIVE"},
      {kAdministratorSid, L"DESKTOP\\Administrator"},
      {kOtherUserSid, L"DESKTOP\\User"},
  }};
  for (const auto& [known, name] : names)
    if (sid == known) return name;
  return sid;
}

bool SimulatedHost::actingAsOtherUser() const {
  return setting("account") == L"user";
}

void SimulatedHost::actAsOtherUser(bool other) {
  setSetting("account", other ? L"user" : L"administrator");
}

std::wstring SimulatedHost::currentUserSid() {
  return actingAsOtherUser() ? kOtherUserSid : kAdministratorSid;
}

// An elevated administrator's new objects belong to Administrators; otherwise to the user.
std::wstring SimulatedHost::creatorOwner() {
  if (actingAsOtherUser()) return kOtherUserSid;
  return isUserAnAdmin() ? kSidAdministrators : kAdministratorSid;
}

// The administrator passes every check (as one who may take any file); the other user gets what
// the folder's DACL grants the user, Users, Authenticated Users and Everyone.
void SimulatedHost::requireRight(const fs::path& nativeFolder, std::uint32_t right) {
  if (!actingAsOtherUser()) return;
  const Dacl dacl = daclOfKey(securityKey(windowsPath(nativeFolder)));
  const std::vector<std::wstring> trustees = {kOtherUserSid, kSidUsers, L"S-1-5-11", L"S-1-5-4",
                                              kSidEveryone};
  const bool owner = dacl.owner == kOtherUserSid;
  if ((grantedRights(dacl, trustees) & right) != right && !(owner && !(right & ~kFileWriteDac)))
    throw sim::windowsError(kErrorAccessDenied);
}

}  // namespace platform
