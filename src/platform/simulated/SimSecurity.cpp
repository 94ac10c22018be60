// File security of the simulated machine: each file or folder keeps its explicit entries and
// its protection in security.conf; inherited entries are worked out from the parent folder by
// Windows' inheritance rules whenever the DACL is read.
#include "platform/Utf.h"
#include "platform/simulated/MachineStore.h"
#include "platform/simulated/SimulatedHost.h"

namespace platform {
namespace {
constexpr std::uint32_t kFullControl = 0x1F01FF, kReadAndExecute = 0x1200A9;
constexpr std::uint8_t kInheritBoth = kObjectInheritAce | kContainerInheritAce;

Dacl rootDacl() {
  return {{{Ace::Allowed, kInheritBoth, kFullControl, L"S-1-5-32-544"},
           {Ace::Allowed, kInheritBoth, kFullControl, L"S-1-5-18"},
           {Ace::Allowed, kInheritBoth, kReadAndExecute, L"S-1-5-32-545"}},
          true};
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

std::optional<Ace> inherited(const Ace& ace, bool toFolder) {
  Ace result = ace;
  if (!toFolder) {
    if (!(ace.flags & kObjectInheritAce)) return std::nullopt;
    result.flags = kInheritedAce;
  } else if (ace.flags & kContainerInheritAce) {
    result.flags = ace.flags & kNoPropagateInheritAce ? 0 : ace.flags & kInheritBoth;
    result.flags |= kInheritedAce;
  } else if ((ace.flags & kObjectInheritAce) && !(ace.flags & kNoPropagateInheritAce)) {
    result.flags = kObjectInheritAce | kInheritOnlyAce | kInheritedAce;  // passed on to files only
  } else {
    return std::nullopt;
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
    dacl.aces.push_back({Ace::Type(type), std::uint8_t(flags), sim::parseUnsigned(r[i + 2]),
                         fromUtf8(r[i + 3])});
  }
  return dacl;
}

std::optional<Dacl> stored(const std::filesystem::path& file, const std::wstring& key) {
  for (const auto& r : sim::readRecords(file))
    if (!r.empty() && fromUtf8(r[0]) == key) return decode(r);
  return std::nullopt;
}
}  // namespace

Dacl SimulatedHost::namedFileDacl(const std::wstring& path) {
  std::wstring key = normalized(path);
  if (!std::filesystem::exists(nativePath(key))) throw sim::windowsError(kErrorFileNotFound);
  std::wstring parent = parentOf(key);
  Dacl dacl = stored(folder_ / "security.conf", key).value_or(parent.empty() ? rootDacl() : Dacl{});
  if (dacl.isProtected || parent.empty()) return dacl;
  bool folder = isDirectory(key);
  for (const auto& ace : namedFileDacl(parent).aces) {
    if (auto passed = inherited(ace, folder)) dacl.aces.push_back(*passed);
  }
  return dacl;
}

void SimulatedHost::setNamedFileDacl(const std::wstring& path, const std::vector<Ace>& aces,
                                     DaclProtection protection) {
  requireAdministrator();
  std::wstring key = normalized(path);
  if (!std::filesystem::exists(nativePath(key))) throw sim::windowsError(kErrorFileNotFound);
  auto file = folder_ / "security.conf";
  Dacl dacl{{}, protection == DaclProtection::Protect};
  if (protection == DaclProtection::Keep) dacl.isProtected = namedFileDacl(key).isProtected;
  for (const auto& ace : aces)
    if (!(ace.flags & kInheritedAce)) dacl.aces.push_back(ace);
  auto records = sim::readRecords(file);
  std::erase_if(records, [&](const sim::Record& r) { return !r.empty() && fromUtf8(r[0]) == key; });
  records.push_back(encode(key, dacl));
  sim::writeRecords(file, records);
}

}  // namespace platform
