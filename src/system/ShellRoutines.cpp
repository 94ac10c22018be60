#include "system/ShellRoutines.h"

#include "platform/EntryTrust.h"
#include "platform/Utf.h"
#include "platform/WindowsHost.h"

namespace {
constexpr int kShowNormal = 1;

std::wstring folderOf(const std::wstring& path) {
  const std::size_t cut = path.find_last_of(L"\\/");
  if (cut == std::wstring::npos) return {};
  return cut == 2 && path[1] == L':' ? path.substr(0, 3) : path.substr(0, cut);
}

// Raises unless the entry at path may be trusted; kind is "program" or "folder".
void requireTrusted(const std::wstring& path, const platform::FileFacts& facts,
                    const std::wstring& program, const char* kind) {
  const auto distrust = platform::judgeEntry(facts, path, platform::kFileReadAndExecute,
                                             platform::host().currentUserSid());
  if (!distrust.any()) return;
  const std::string why =
      distrust.link ? "is a junction or link to another place"
      : !distrust.owner.empty()
          ? "belongs to " + platform::toUtf8(platform::accountNames({distrust.owner}))
          : "may be changed by " + platform::toUtf8(platform::accountNames(distrust.others));
  throw UntrustedProgramError(
      "Control Center does not start \"" + platform::toUtf8(program) +
      "\" with administrator rights: the " + kind + " \"" + platform::toUtf8(path) + "\" " + why +
      ", so another user could put a program of their own in its place. Let only SYSTEM and "
      "Administrators own and change it, then try again.");
}

void requireTrustedProgram(const std::wstring& program) {
  auto& host = platform::host();
  const std::wstring folder = folderOf(program);
  const auto folderFacts = folder.empty() ? std::nullopt : host.fileFacts(folder);
  if (!folderFacts) return;  // the shell says it cannot find the program
  requireTrusted(folder, *folderFacts, program, "folder");
  if (const auto programFacts = host.fileFacts(program))
    requireTrusted(program, *programFacts, program, "program");
}
}  // namespace

std::wstring getFileVersion(const std::wstring& fileName) {
  auto version = platform::host().fileVersion(fileName);
  if (!version) return L"0.0.0";
  return std::to_wstring(version->fileVersionMS >> 16) + L'.' +
         std::to_wstring(version->fileVersionMS & 0xFFFF) + L'.' +
         std::to_wstring(version->fileVersionLS >> 16);
}

void runElevated(const std::wstring& program, const std::wstring& parameters) {
  requireTrustedProgram(program);
  platform::host().shellExecute(L"RunAs", program, parameters, L"", kShowNormal);
}
