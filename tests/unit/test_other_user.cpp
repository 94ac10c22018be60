// What another user of the PC can do on the simulated machine, and what the program, running
// elevated, refuses of it: links in the program's folders, folders and files of the other user.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/WindowsHost.h"
#include "secrets/CipherKey.h"
#include "settingsfiles/IniSettings.h"
#include "support/OsErrorCode.h"
#include "support/TestMachine.h"
#include "system/AtomicFile.h"
#include "system/OwnerOnlyFile.h"
#include "system/ProgramFolders.h"
#include "system/ShellRoutines.h"
#include "system/SystemRoutines.h"

namespace fs = std::filesystem;

namespace {
using platform::Ace;
using platform::SimulatedHost;
constexpr std::uint8_t kInheritBoth = platform::kObjectInheritAce | platform::kContainerInheritAce;
const std::wstring kDocuments = L"C:\\Users\\Public\\Documents";
const std::wstring kProduct = kDocuments + L"\\Norvalex Software";
const std::wstring kSettings = kProduct + L"\\Ringlark 5";
const std::wstring kProgramData = L"C:\\ProgramData\\Norvalex Software";
const std::wstring kSecrets = kProgramData + L"\\Ringlark 5";
const std::wstring kSystem32 = L"C:\\Windows\\System32";

class OtherUser : public ::testing::Test {
 protected:
  SimulatedHost& host() { return m.host(); }
  void asOtherUser(const std::function<void()>& steps) {
    host().actAsOtherUser(true);
    steps();
    host().actAsOtherUser(false);
  }
  fs::path native(const std::wstring& path) { return host().nativePath(path); }
  // The message ensureProgramFolder raises, or empty.
  std::string refusal(ProgramFolder folder) {
    try {
      ensureProgramFolder(folder);
    } catch (const FileError& error) {
      return error.what();
    }
    return {};
  }
  bool hasEntry(const std::wstring& path, const std::wstring& sid, std::uint32_t mask) {
    const auto aces = host().namedFileDacl(path).aces;
    return std::any_of(aces.begin(), aces.end(), [&](const Ace& ace) {
      return ace.sid == sid && ace.type == Ace::Allowed && (ace.mask & mask) == mask &&
             !(ace.flags & platform::kInheritOnlyAce);
    });
  }

  TestMachine m;
};

// ---- The machine ------------------------------------------------------------------------------

TEST_F(OtherUser, MakesAndOwnsFoldersWhereEveryUserMayAddAndNowhereElse) {
  host().createFolder(kSystem32 + L"\\Kept", {});
  asOtherUser([&] {
    host().createFolder(kDocuments + L"\\Mine", {});
    host().createFolder(L"C:\\ProgramData\\Mine", {});
    EXPECT_EQ(osErrorCode([&] { host().createFolder(kSystem32 + L"\\Mine", {}); }), 5u);
    EXPECT_EQ(osErrorCode([&] { host().createFile(kSystem32 + L"\\Kept\\a.dll", "x"); }), 5u);
  });
  for (const std::wstring& mine :
       {kDocuments + L"\\Mine", std::wstring(L"C:\\ProgramData\\Mine")}) {
    const platform::Dacl dacl = host().namedFileDacl(mine);
    EXPECT_EQ(dacl.owner, SimulatedHost::kOtherUserSid);
    EXPECT_TRUE(hasEntry(mine, SimulatedHost::kOtherUserSid, platform::kFileFullControl))
        << "CREATOR OWNER stands for the user";
  }
  EXPECT_EQ(host().namedFileDacl(kSystem32 + L"\\Kept").owner, platform::kSidAdministrators);
}

// A folder an administrator makes in ProgramData without a DACL of its own lets users add to it.
TEST_F(OtherUser, InheritsProgramDatasRightToAddButNotFromAProtectedFolder) {
  host().createFolder(L"C:\\ProgramData\\Open", {});
  host().setNamedFileDacl(L"C:\\ProgramData\\Open", {}, platform::DaclProtection::Unprotect);
  host().createFolder(
      L"C:\\ProgramData\\Closed",
      {{Ace::Allowed, kInheritBoth, platform::kFileFullControl, platform::kSidAdministrators}});
  const platform::Dacl closed = host().namedFileDacl(L"C:\\ProgramData\\Closed");
  EXPECT_TRUE(closed.isProtected);
  EXPECT_EQ(closed.aces.size(), 1u);
  asOtherUser([&] {
    EXPECT_EQ(osErrorCode([&] { host().createFile(L"C:\\ProgramData\\Open\\a.txt", "a"); }), 0u);
    EXPECT_EQ(osErrorCode([&] { host().createFile(L"C:\\ProgramData\\Closed\\a.txt", "a"); }), 5u);
  });
}

TEST_F(OtherUser, SecurityByNameFollowsALinkAndOnTheHandleDoesNot) {
  asOtherUser([&] { host().createLink(kDocuments + L"\\Link", kSystem32); });
  EXPECT_EQ(host().namedFileDacl(kDocuments + L"\\Link").aces,
            host().namedFileDacl(kSystem32).aces);
  const auto facts = host().fileFacts(kDocuments + L"\\Link");
  ASSERT_TRUE(facts);
  EXPECT_TRUE(facts->reparsePoint);
  EXPECT_EQ(facts->finalPath, kSystem32);
  EXPECT_EQ(osErrorCode([&] {
              host().setFileDacl(kDocuments + L"\\Link", {}, platform::DaclProtection::Unprotect);
            }),
            4395u);
  host().setNamedFileDacl(kDocuments + L"\\Link",
                          {{Ace::Allowed, 0, platform::kFileFullControl, platform::kSidEveryone}},
                          platform::DaclProtection::Keep);
  EXPECT_TRUE(hasEntry(kSystem32, platform::kSidEveryone, platform::kFileFullControl))
      << "the by-name call changed the target";
}

// ---- The program's folders --------------------------------------------------------------------

TEST_F(OtherUser, FirstStartMakesTheFoldersWithProtectedDacls) {
  ensureProgramFolder(ProgramFolder::Templates);
  ensureProgramFolder(ProgramFolder::Secrets);
  const Ace system{Ace::Allowed, kInheritBoth, platform::kFileFullControl, platform::kSidSystem};
  const Ace administrators{Ace::Allowed, kInheritBoth, platform::kFileFullControl,
                           platform::kSidAdministrators};
  const Ace usersRead{Ace::Allowed, kInheritBoth, platform::kFileReadAndExecute,
                      platform::kSidUsers};
  struct Case {
    std::wstring folder;
    std::vector<Ace> aces;
  } cases[] = {
      {kProduct, {system, administrators, usersRead}},
      {kSettings, {system, administrators, usersRead}},
      {kSettings + L"\\Templates", {system, administrators, usersRead}},
      {kProgramData, {system, administrators, usersRead}},
      {kSecrets, {system, administrators}},
  };
  for (const Case& c : cases) {
    const platform::Dacl dacl = host().namedFileDacl(c.folder);
    EXPECT_TRUE(dacl.isProtected) << std::string(c.folder.begin(), c.folder.end());
    EXPECT_EQ(dacl.owner, platform::kSidAdministrators);
    EXPECT_EQ(dacl.aces, c.aces) << std::string(c.folder.begin(), c.folder.end());
  }
  EXPECT_EQ(refusal(ProgramFolder::Templates), "") << "a second start takes them as they are";
  asOtherUser([&] {
    EXPECT_EQ(osErrorCode([&] { host().createFile(kSettings + L"\\Ringlark5Server.ini", ""); }),
              5u);
    EXPECT_EQ(osErrorCode([&] { host().createFolder(kSecrets + L"\\Mine", {}); }), 5u);
  });
}

// Each attack is laid before the administrator's first start; the start refuses the folder,
// names it and writes nothing there.
TEST(OtherUserAttack, PlantedFoldersAndLinksAreRefusedAndNothingIsWritten) {
  struct Case {
    const char* name;
    std::function<void(SimulatedHost&)> plant;
    ProgramFolder folder;
    std::wstring named;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"junction at the product folder",
       [](SimulatedHost& host) { host.createLink(kProduct, kSystem32); }, ProgramFolder::Settings,
       kProduct, "is a junction or link"},
      {"own product folder, junction at the settings folder",
       [](SimulatedHost& host) {
         host.createFolder(kProduct, {});
         host.createLink(kSettings, kSystem32);
       },
       ProgramFolder::Settings, kProduct, "belongs to DESKTOP\\User"},
      {"secrets folder made by the user",
       [](SimulatedHost& host) {
         host.createFolder(kProgramData, {});
         host.createFolder(kSecrets, {});
       },
       ProgramFolder::Secrets, kProgramData, "belongs to DESKTOP\\User"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine m;
    m.host().actAsOtherUser(true);
    c.plant(m.host());
    m.host().actAsOtherUser(false);
    std::string message;
    try {
      ensureProgramFolder(c.folder);
    } catch (const FileError& error) {
      message = error.what();
    }
    const std::string named(c.named.begin(), c.named.end());
    EXPECT_NE(message.find("\"" + named + "\" " + c.why), std::string::npos) << message;
    EXPECT_NE(message.find("then try again"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(m.host().nativePath(kSystem32 + L"\\Ringlark 5")))
        << "nothing made in the target";
    if (c.folder == ProgramFolder::Settings) {
      EXPECT_THROW(IniSettings("Ringlark5Server.ini"), FileError);
    }
  }
}

// An installer's product folder in ProgramData lets users add to it; one who adds the secrets
// folder before the setup is refused, as is a folder that lets others change it.
TEST_F(OtherUser, SecretsFolderOfTheUserOrOpenToOthersIsRefused) {
  fs::create_directories(native(kProgramData));  // the installer's, inheriting ProgramData's
  asOtherUser([&] { host().createFolder(kSecrets, {}); });
  EXPECT_NE(refusal(ProgramFolder::Secrets)
                .find("\"" + QString::fromStdWString(kSecrets).toStdString() +
                      "\" belongs to DESKTOP\\User"),
            std::string::npos);
  fs::remove(native(kSecrets));
  ensureProgramFolder(ProgramFolder::Secrets);
  host().setNamedFileDacl(
      kSecrets,
      {{Ace::Allowed, kInheritBoth, platform::kFileFullControl, platform::kSidAdministrators},
       {Ace::Allowed, 0, 0x120116, platform::kSidUsers}},
      platform::DaclProtection::Protect);
  EXPECT_NE(refusal(ProgramFolder::Secrets).find("lets BUILTIN\\Users change it"),
            std::string::npos);
}

// The Templates folder made a link while the settings folder was open to users: once the
// settings folder is mended, Recreate's folder is still refused.
TEST_F(OtherUser, TemplatesLinkIsRefusedAndItsFilesAreNotWritten) {
  ensureProgramFolder(ProgramFolder::Settings);
  const std::vector<Ace> mended = host().namedFileDacl(kSettings).aces;
  host().setNamedFileDacl(
      kSettings, {{Ace::Allowed, kInheritBoth, platform::kFileFullControl, platform::kSidUsers}},
      platform::DaclProtection::Unprotect);
  asOtherUser([&] { host().createLink(kSettings + L"\\Templates", kSystem32); });
  host().setNamedFileDacl(kSettings, mended, platform::DaclProtection::Protect);
  EXPECT_NE(refusal(ProgramFolder::Templates).find("Templates\" is a junction or link"),
            std::string::npos);
  const QString file = QString::fromStdWString(kSettings + L"\\Templates\\EmailPhone.txt");
  try {
    replaceFileAtomically(nativeFileName(file), "planted", file);
    FAIL() << "written through the link";
  } catch (const FileError& error) {
    EXPECT_EQ(error.errorCode(), 4395u);
    EXPECT_NE(std::string(error.what()).find("junction or link"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(native(kSystem32 + L"\\EmailPhone.txt")));
}

// ---- The program's files ----------------------------------------------------------------------

// A link at a settings file's name (planted while the folder was open) to the connection file:
// the next save neither reads the linked file nor writes through it.
TEST_F(OtherUser, LinkAtASettingsFileIsNeitherReadNorWrittenThrough) {
  ensureProgramFolder(ProgramFolder::Settings);
  m.writeFile(kSecrets + L"\\connection.conf", "[Connection]\r\nLoginPassword=secret\r\n");
  const std::wstring file = kSettings + L"\\Ringlark5Server.ini";
  const std::vector<Ace> mended = host().namedFileDacl(kSettings).aces;
  host().setNamedFileDacl(
      kSettings, {{Ace::Allowed, kInheritBoth, platform::kFileFullControl, platform::kSidUsers}},
      platform::DaclProtection::Unprotect);
  asOtherUser([&] { host().createLink(file, kSecrets + L"\\connection.conf"); });
  host().setNamedFileDacl(kSettings, mended, platform::DaclProtection::Protect);

  IniSettings settings("Ringlark5Server.ini");
  try {
    settings.writeInteger("Server", "ServerPort", 12600);
    FAIL() << "the linked file was read";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot open file \"" + QString::fromStdWString(file).toStdString() +
                  "\". It is reached through a junction or link, which Control Center does not "
                  "follow; delete the link.");
  }
  const QString windows = QString::fromStdWString(file);
  EXPECT_THROW(replaceFileAtomically(nativeFileName(windows), "[Server]\r\n", windows), FileError);
  EXPECT_EQ(m.readFile(kSecrets + L"\\connection.conf"),
            "[Connection]\r\nLoginPassword=secret\r\n");
  EXPECT_TRUE(fs::is_symlink(native(file))) << "the link itself is left for the administrator";
}

TEST_F(OtherUser, SaveReplacesTheFileAsTheAdministratorsOwnAndLeavesNoTemporaryFile) {
  IniSettings settings("Ringlark5Server.ini");
  settings.writeInteger("Server", "ServerPort", 12601);
  const std::wstring file = kSettings + L"\\Ringlark5Server.ini";
  EXPECT_EQ(host().namedFileDacl(file).owner, platform::kSidAdministrators);
  EXPECT_FALSE(hasEntry(file, platform::kSidUsers, platform::kFileWriteData));
  EXPECT_TRUE(hasEntry(file, platform::kSidUsers, platform::kFileReadData));
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(native(kSettings)))
    entries += !entry.is_directory();
  EXPECT_EQ(entries, 1);
}

TEST_F(OtherUser, SettingsFileLargerThanTheLimitIsNotRead) {
  m.writeFile(kSettings + L"\\Ringlark5Server.ini", std::string(4 * 1024 * 1024 + 1, ';'));
  IniSettings settings("Ringlark5Server.ini");
  try {
    settings.readInteger("Server", "ServerPort", 0);
    FAIL() << "read";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what())
                  .find("The file is larger than 4 MB, the most a settings "
                        "file may hold."),
              std::string::npos);
    EXPECT_EQ(error.errorCode(), 223u);
  }
}

// ---- Secrets ----------------------------------------------------------------------------------

class Secrets : public OtherUser {
 protected:
  Secrets() {
    qunsetenv(kCipherKeyVariable);
    qunsetenv(kCipherKeyFileVariable);
  }
  const std::wstring keyFile = kSecrets + L"\\cipher.key";
  std::string keyRefusal() {
    try {
      cipherKeyBytes();
    } catch (const CipherKeyMissingError& error) {
      return error.what();
    }
    return {};
  }
};

TEST_F(Secrets, KeyWrittenByTheSetupHasItsProtectedDaclAndIsRead) {
  ensureProgramFolder(ProgramFolder::Secrets);
  ASSERT_EQ(
      writeOwnerOnly(nativeFileName(QString::fromStdWString(keyFile)), QByteArray(40, 'A') + '\n'),
      QString());
  const platform::Dacl dacl = host().namedFileDacl(keyFile);
  EXPECT_TRUE(dacl.isProtected);
  EXPECT_EQ(dacl.owner, platform::kSidAdministrators);
  EXPECT_EQ(dacl.aces,
            (std::vector<Ace>{
                {Ace::Allowed, 0, platform::kFileFullControl, SimulatedHost::kAdministratorSid},
                {Ace::Allowed, 0, platform::kFileFullControl, platform::kSidSystem},
                {Ace::Allowed, 0, platform::kFileFullControl, platform::kSidAdministrators}}));
  EXPECT_EQ(keyRefusal(), "");
  EXPECT_EQ(cipherKeyBytes(), QByteArray(20, char(0xAA)));
}

// The installer's product folder lets users add to it: the user lays the secrets folder and a
// key of their own before the setup. Neither the setup nor the program uses them.
TEST_F(Secrets, FolderAndKeyOfTheOtherUserAreRefused) {
  fs::create_directories(native(kProgramData));
  asOtherUser([&] {
    host().createFolder(kSecrets, {});
    host().createFile(keyFile, std::string(40, 'B') + "\n");
  });
  const std::string refused = keyRefusal();
  EXPECT_NE(refused.find("cipher.key) belongs to DESKTOP\\User; "), std::string::npos) << refused;
  EXPECT_NE(refusal(ProgramFolder::Secrets).find("belongs to DESKTOP\\User"), std::string::npos);
}

// A key file of the administrators that others may read, write or take over is refused, the
// accounts named.
TEST_F(Secrets, KeyThatOthersMayReadOrChangeIsRefusedNamingThem) {
  ensureProgramFolder(ProgramFolder::Secrets);
  const QString native = nativeFileName(QString::fromStdWString(keyFile));
  ASSERT_EQ(writeOwnerOnly(native, QByteArray(40, 'A')), QString());
  const std::vector<Ace> own = host().namedFileDacl(keyFile).aces;
  struct Case {
    std::uint32_t mask;
    const wchar_t* sid;
    const char* named;
  } cases[] = {
      {platform::kFileReadData, platform::kSidEveryone, "Everyone"},
      {platform::kFileWriteData, platform::kSidUsers, "BUILTIN\\Users"},
      {platform::kFileDelete, SimulatedHost::kOtherUserSid, "DESKTOP\\User"},
      {platform::kFileWriteDac, platform::kSidUsers, "BUILTIN\\Users"},
      {platform::kFileWriteOwner, platform::kSidEveryone, "Everyone"},
  };
  for (const Case& c : cases) {
    std::vector<Ace> aces = own;
    aces.push_back({Ace::Allowed, 0, c.mask, c.sid});
    host().setNamedFileDacl(keyFile, aces, platform::DaclProtection::Protect);
    const std::string refused = keyRefusal();
    EXPECT_NE(refused.find(std::string("may be read or changed by ") + c.named + ";"),
              std::string::npos)
        << std::hex << c.mask << ": " << refused;
  }
}

// ---- Programs started elevated ----------------------------------------------------------------

// A program another user may replace (or put a library beside) is not started elevated.
TEST(OtherUserProgram, ReplaceableProgramsAreNotStartedElevated) {
  const std::wstring program = L"C:\\Ringlark5Server\\Skyloft.exe";
  struct Case {
    const char* name;
    std::function<void(TestMachine&)> weaken;
    const char* why;  // empty: started
  };
  const std::vector<Case> cases = {
      {"installed by the administrators", [](TestMachine&) {}, ""},
      {"folder made in C:\\ without locking it",
       [](TestMachine& m) {
         m.host().setNamedFileDacl(L"C:\\Ringlark5Server",
                                   {{Ace::Allowed, kInheritBoth, 0x1301BF, L"S-1-5-11"}},
                                   platform::DaclProtection::Unprotect);
         m.host().actAsOtherUser(true);
         m.host().createFile(L"C:\\Ringlark5Server\\version.dll", "planted");
         m.host().actAsOtherUser(false);
       },
       "the folder \"C:\\Ringlark5Server\" may be changed by NT AUTHORITY\\Authenticated Users"},
      {"program of the other user",
       [&](TestMachine& m) {
         fs::remove(m.host().nativePath(program));
         m.host().setNamedFileDacl(
             L"C:\\Ringlark5Server",
             {{Ace::Allowed, 0, platform::kFileWriteData, platform::kSidUsers}},
             platform::DaclProtection::Unprotect);
         m.host().actAsOtherUser(true);
         m.host().createFile(program, "MZ");
         m.host().actAsOtherUser(false);
         m.host().setNamedFileDacl(L"C:\\Ringlark5Server", {}, platform::DaclProtection::Unprotect);
       },
       "the program \"C:\\Ringlark5Server\\Skyloft.exe\" belongs to DESKTOP\\User"},
      {"program is a link",
       [&](TestMachine& m) {
         fs::remove(m.host().nativePath(program));
         m.host().createLink(program, L"C:\\Users\\Public\\Documents\\Skyloft.exe");
       },
       "is a junction or link to another place"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine m;
    m.installStandin("Skyloft.exe", program);
    m.writeFile(L"C:\\Users\\Public\\Documents\\Skyloft.exe", "MZ");
    c.weaken(m);
    std::string refused;
    try {
      runElevated(program, L"/install");
    } catch (const UntrustedProgramError& error) {
      refused = error.what();
    }
    if (std::string(c.why).empty()) {
      EXPECT_EQ(refused, "");
      ASSERT_EQ(m.host().launches().size(), 1u);
      EXPECT_TRUE(m.host().launches()[0].accepted);
    } else {
      EXPECT_NE(refused.find(c.why), std::string::npos) << refused;
      EXPECT_EQ(refused.rfind("Control Center does not start \"C:\\Ringlark5Server\\Skyloft.exe\" "
                              "with administrator rights: ",
                              0),
                0u)
          << refused;
      EXPECT_TRUE(m.host().launches().empty()) << "nothing was started";
    }
  }
}

}  // namespace
