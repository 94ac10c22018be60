#include "system/ProgramFolders.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cwctype>

#include "platform/OsError.h"
#include "platform/WindowsHost.h"
#include "system/AtomicFile.h"
#include "system/SystemRoutines.h"
#include "system/WideText.h"

namespace {
using platform::Ace;
constexpr int kCsidlCommonAppData = 35;
constexpr std::uint8_t kInheritBoth = platform::kObjectInheritAce | platform::kContainerInheritAce;
// What others may do in a product folder above the program's own: add their own entries, which
// does not let them remove or rename the program's folder.
constexpr std::uint32_t kAddEntries = 0x116;

struct Place {
  int csidl;
  std::array<const char*, 3> parts;  // below the system folder; a null ends them
  bool othersRead;                   // the services' users read the settings
};

const Place& placeOf(ProgramFolder folder) {
  static const Place places[] = {
      {kCsidlCommonDocuments, {"Norvalex Software", "Ringlark 5", nullptr}, true},
      {kCsidlCommonDocuments, {"Norvalex Software", "Ringlark 5", "Templates"}, true},
      {kCsidlCommonAppData, {"Norvalex Software", "Ringlark 5", nullptr}, false},
  };
  return places[int(folder)];
}

QString systemFolder(const Place& place) {
  QString path = getSpecialFolder(place.csidl);
  while (path.size() > 3 && path.endsWith(u'\\')) path.chop(1);
  return path;
}

std::vector<Ace> newFolderEntries(bool othersRead) {
  std::vector<Ace> aces = {
      {Ace::Allowed, kInheritBoth, platform::kFileFullControl, platform::kSidSystem},
      {Ace::Allowed, kInheritBoth, platform::kFileFullControl, platform::kSidAdministrators}};
  if (othersRead)
    aces.push_back(
        {Ace::Allowed, kInheritBoth, platform::kFileReadAndExecute, platform::kSidUsers});
  return aces;
}

// The owners and trustees that may change the program's folders; the program runs elevated, so
// its own user is one of the administrators.
bool trustedOwner(const std::wstring& sid) {
  return sid == platform::kSidSystem || sid == platform::kSidAdministrators ||
         sid == platform::kSidTrustedInstaller || sid == platform::host().currentUserSid();
}

bool trustedTrustee(const std::wstring& sid, const std::wstring& owner) {
  return trustedOwner(sid) || sid == platform::kSidCreatorOwner ||
         (sid == owner && trustedOwner(owner));
}

std::uint32_t specificRights(std::uint32_t mask) {
  if (mask & platform::kGenericAll) mask |= platform::kFileFullControl;
  if (mask & platform::kGenericWrite) mask |= 0x120116;
  if (mask & platform::kGenericRead) mask |= 0x120089;
  return mask & ~(platform::kGenericAll | platform::kGenericWrite | platform::kGenericRead);
}

// The accounts an allowing entry of the folder itself grants more than allowed, named.
QStringList overreaching(const platform::Dacl& dacl, std::uint32_t allowed) {
  QStringList names;
  for (const Ace& ace : dacl.aces) {
    if (ace.type != Ace::Allowed || (ace.flags & platform::kInheritOnlyAce)) continue;
    if (trustedTrustee(ace.sid, dacl.owner) || !(specificRights(ace.mask) & ~allowed)) continue;
    const QString name = qtext(platform::host().accountName(ace.sid));
    if (!names.contains(name)) names << name;
  }
  return names;
}

[[noreturn]] void refuse(const QString& text, const QString& path, const QString& detail = {}) {
  const QString message = text.arg(path);
  throw FileError(detail.isEmpty() ? message : message.arg(detail));
}

void checkFolder(const QString& path, const platform::FileFacts& facts,
                 const std::wstring& expectedFinalPath, bool programOwn) {
  const std::wstring& final = facts.finalPath;
  const bool moved =
      final.size() != expectedFinalPath.size() ||
      !std::equal(final.begin(), final.end(), expectedFinalPath.begin(),
                  [](wchar_t a, wchar_t b) { return std::towupper(a) == std::towupper(b); });
  if (facts.reparsePoint || moved)
    refuse(QStringLiteral("The folder \"%1\" is a junction or link to another place, which "
                          "Control Center does not follow. Delete the link (not the folder it "
                          "leads to), then try again: Control Center makes the folder anew."),
           path);
  if (!trustedOwner(facts.security.owner))
    refuse(QStringLiteral("The folder \"%1\" belongs to %2, not to Administrators. Delete it, or "
                          "make Administrators its owner and let only SYSTEM and Administrators "
                          "change it; then try again."),
           path, qtext(platform::host().accountName(facts.security.owner)));
  const std::uint32_t allowed = platform::kFileReadAndExecute | (programOwn ? 0 : kAddEntries);
  const QStringList others = overreaching(facts.security, allowed);
  if (!others.isEmpty())
    refuse(QStringLiteral("The folder \"%1\" lets %2 change it. Let only SYSTEM and "
                          "Administrators change it (others may read it), or delete it; then "
                          "try again."),
           path, others.join(QStringLiteral(", ")));
}

bool sameOrBelow(const QString& path, const QString& folder) {
  return path.compare(folder, Qt::CaseInsensitive) == 0 ||
         path.startsWith(folder + u'\\', Qt::CaseInsensitive);
}
}  // namespace

QString programFolderPath(ProgramFolder folder) {
  const Place& place = placeOf(folder);
  QString path = systemFolder(place);
  if (path.isEmpty()) return {};
  for (const char* part : place.parts)
    if (part) path = includeTrailingPathDelimiter(path) + QString::fromLatin1(part);
  return path;
}

void ensureProgramFolder(ProgramFolder folder) {
  auto& host = platform::host();
  const Place& place = placeOf(folder);
  QString path = systemFolder(place);
  const auto root = path.isEmpty() ? std::nullopt : host.fileFacts(wide(path));
  if (!root) return;
  std::wstring expected = root->finalPath;
  for (std::size_t i = 0; i < place.parts.size() && place.parts[i]; ++i) {
    path = includeTrailingPathDelimiter(path) + QString::fromLatin1(place.parts[i]);
    expected += L"\\" + wide(QString::fromLatin1(place.parts[i]));
    auto facts = host.fileFacts(wide(path));
    if (!facts) {
      try {
        host.createFolder(wide(path), newFolderEntries(place.othersRead || i == 0));
      } catch (const platform::OsError& error) {
        if (error.code() != platform::kErrorAlreadyExists) return;  // the write reports it
      }
      facts = host.fileFacts(wide(path));
      if (!facts) return;
    }
    if (!facts->reparsePoint && !facts->directory) return;  // a file in the way: as above
    checkFolder(path, *facts, expected, i > 0);
  }
}

void prepareFolderOf(const QString& windowsPath) {
  const QString folder = extractFilePath(windowsPath).chopped(windowsPath.contains(u'\\') ? 1 : 0);
  for (ProgramFolder own :
       {ProgramFolder::Templates, ProgramFolder::Settings, ProgramFolder::Secrets}) {
    if (programFolderPath(own).isEmpty() || !sameOrBelow(folder, programFolderPath(own))) continue;
    ensureProgramFolder(own);
    break;
  }
  forceDirectories(folder);
}

QString trustedRootOf(const QString& windowsPath) {
  for (ProgramFolder own : {ProgramFolder::Settings, ProgramFolder::Secrets}) {
    const QString folder = programFolderPath(own);
    if (!folder.isEmpty() && windowsPath.startsWith(folder + u'\\', Qt::CaseInsensitive))
      return systemFolder(placeOf(own));
  }
  return {};
}
