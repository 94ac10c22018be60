#include "system/ProgramFolders.h"

#include <QStringList>
#include <array>

#include "platform/EntryTrust.h"
#include "platform/OsError.h"
#include "platform/WindowsHost.h"
#include "system/AtomicFile.h"
#include "system/SystemRoutines.h"
#include "system/WideText.h"

namespace {
using platform::Ace;
constexpr int kCsidlCommonAppData = 35;
constexpr std::uint8_t kInheritBoth = platform::kObjectInheritAce | platform::kContainerInheritAce;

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

[[noreturn]] void refuse(const QString& text, const QString& path, const QString& detail = {}) {
  const QString message = text.arg(path);
  throw FileError(detail.isEmpty() ? message : message.arg(detail));
}

void checkFolder(const QString& path, const platform::FileFacts& facts,
                 const std::wstring& expectedFinalPath, bool programOwn) {
  const std::uint32_t othersMay =
      platform::kFileReadAndExecute | (programOwn ? 0 : platform::kAddEntriesRights);
  const platform::EntryDistrust distrust =
      platform::judgeEntry(facts, expectedFinalPath, othersMay, platform::host().currentUserSid());
  if (distrust.link)
    refuse(QStringLiteral("The folder \"%1\" is a junction or link to another place, which "
                          "Control Center does not follow. Delete the link (not the folder it "
                          "leads to), then try again: Control Center makes the folder anew."),
           path);
  if (!distrust.owner.empty())
    refuse(QStringLiteral("The folder \"%1\" belongs to %2, not to Administrators. Delete it, or "
                          "make Administrators its owner and let only SYSTEM and Administrators "
                          "change it; then try again."),
           path, qtext(platform::accountNames({distrust.owner})));
  if (!distrust.others.empty())
    refuse(QStringLiteral("The folder \"%1\" lets %2 change it. Let only SYSTEM and "
                          "Administrators change it (others may read it), or delete it; then "
                          "try again."),
           path, qtext(platform::accountNames(distrust.others)));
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
