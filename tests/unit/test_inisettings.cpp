// IniSettings on a simulated machine: the file format, value forms, encodings, time formats,
// refused files and saves cut short.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStringEncoder>
#include <QTime>
#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "settingsfiles/IniSettings.h"
#include "support/TestMachine.h"
#include "system/AtomicFile.h"
#include "system/SystemRoutines.h"
#include "system/TextEncoding.h"

namespace fs = std::filesystem;

namespace {

const std::wstring kSettingsFolder = L"C:\\Users\\Public\\Documents\\Norvalex Software\\Ringlark 5";
const QString kFileName = QStringLiteral("Test.ini");
constexpr uid_t kNobody = 65534;

std::wstring settingsPath(const std::wstring& name) {
  return kSettingsFolder + L"\\" + name;
}

// "[V]" with keys K0, K1, ... holding the given texts.
std::string fileWithValues(const std::vector<std::string>& values) {
  std::string text = "[V]\r\n";
  for (std::size_t i = 0; i < values.size(); ++i)
    text += "K" + std::to_string(i) + "=" + values[i] + "\r\n";
  return text;
}

QString key(std::size_t index) {
  return QStringLiteral("K%1").arg(index);
}

std::string withBom(const QString& text, QStringConverter::Encoding encoding) {
  QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
  return QByteArray(encoder.encode(text)).toStdString();
}

// Runs body in a forked child and returns its exit code; the child never returns into the test.
int exitCodeOfChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    int code = 99;
    try {
      code = body();
    } catch (...) {
    }
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class IniSettingsTest : public ::testing::Test {
 protected:
  IniSettingsTest() {
    m.host().setLongTimeFormat(L"h:mm:ss tt");
    m.host().setAnsiCodePage(1252);
    m.host().setSpecialFolder(kCsidlCommonDocuments, L"C:\\Users\\Public\\Documents\\");
  }

  void writeRaw(const std::string& bytes) {
    m.writeFile(settingsPath(kFileName.toStdWString()), bytes);
  }
  std::string readRaw() { return m.readFile(settingsPath(kFileName.toStdWString())); }
  fs::path native(const std::wstring& windowsPath) { return m.host().nativePath(windowsPath); }

  // Lets an unprivileged user reach the settings folder and create files in it, so that only
  // the file's own permissions can refuse it.
  void openSettingsFolderToOthers() {
    const fs::path folder = native(kSettingsFolder);
    fs::permissions(folder, fs::perms::others_all, fs::perm_options::add);
    for (fs::path p = folder.parent_path(); p != m.folder() && p != p.parent_path();
         p = p.parent_path())
      fs::permissions(p, fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(m.folder(), fs::perms::others_exec, fs::perm_options::add);
  }

  TestMachine m;
};

TEST_F(IniSettingsTest, FreshMachineGetsTheFolderAndDefaults) {
  ASSERT_FALSE(fs::exists(native(L"C:\\Users\\Public\\Documents\\Norvalex Software")));
  IniSettings settings("Ringlark5Server.ini");
  EXPECT_TRUE(fs::is_directory(native(kSettingsFolder)));
  EXPECT_EQ(settings.readInteger("Server", "ServerPort", 12600), 12600);
  EXPECT_TRUE(settings.readBool("Monitor", "ActivityLogs", true));
  EXPECT_EQ(settings.readString("Folders", "BaseFolder", "C:\\Base"), "C:\\Base");
  EXPECT_EQ(settings.readTime("ForcedRestart", "RestartTime", QTime(5, 0)), QTime(5, 0));
  EXPECT_FALSE(fs::exists(native(settingsPath(L"Ringlark5Server.ini"))));
}

TEST_F(IniSettingsTest, IntegersReadInTheirForms) {
  constexpr qint32 kDefault = -99;
  const std::vector<std::pair<std::string, std::optional<qint32>>> cases = {
      {"42", 42},
      {"-7", -7},
      {"+8", 8},
      {"  5\t", 5},
      {"0x1F", 31},
      {"$1F", 31},
      {"0X1f", 31},
      {"$FFFFFFFF", -1},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", {}},
      {"$100000000", {}},
      {"abc", {}},
      {"12abc", {}},
      {"1 2", {}},
      {"0x", {}},
      {"$", {}},
      {"", {}},
      {"true", {}},
      {"- 3", {}},
  };
  std::vector<std::string> texts;
  for (const auto& [text, expected] : cases) texts.push_back(text);
  writeRaw(fileWithValues(texts));

  IniSettings settings(kFileName);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("value \"" + cases[i].first + "\"");
    EXPECT_EQ(settings.readInteger("V", key(i), kDefault), cases[i].second.value_or(kDefault));
  }
  EXPECT_EQ(settings.readInteger("V", "Absent", kDefault), kDefault);
}

TEST_F(IniSettingsTest, BooleansReadAsIntegers) {
  const std::vector<std::pair<std::string, std::optional<bool>>> cases = {
      {"1", true},   {"0", false}, {"2", true},   {"-1", true},
      {"$10", true}, {"true", {}}, {"False", {}}, {"", {}},
  };
  std::vector<std::string> texts;
  for (const auto& [text, expected] : cases) texts.push_back(text);
  writeRaw(fileWithValues(texts));

  IniSettings settings(kFileName);
  for (bool defaultValue : {false, true}) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE("value \"" + cases[i].first + "\", default " + std::to_string(defaultValue));
      EXPECT_EQ(settings.readBool("V", key(i), defaultValue),
                cases[i].second.value_or(defaultValue));
    }
    EXPECT_EQ(settings.readBool("V", "Absent", defaultValue), defaultValue);
  }
}

TEST_F(IniSettingsTest, StringsEmptyValueIsNotTheDefault) {
  writeRaw("[S]\r\nEmpty=\r\nPadded=  two words \t\r\n  Spaced Key = v \r\nEquals=a=b\r\n");
  IniSettings settings(kFileName);
  EXPECT_EQ(settings.readString("S", "Empty", "default"), "");
  EXPECT_EQ(settings.readString("S", "Absent", "default"), "default");
  EXPECT_EQ(settings.readString("S", "Padded", ""), "two words");
  EXPECT_EQ(settings.readString("S", "Spaced Key", ""), "v");
  EXPECT_EQ(settings.readString("S", "Equals", ""), "a=b");
}

TEST_F(IniSettingsTest, EveryWriteSavesTheWholeFileAtOnce) {
  IniSettings settings(kFileName);
  settings.writeBool("Server", "ServerTrace", true);
  EXPECT_EQ(readRaw(), "[Server]\r\nServerTrace=1\r\n\r\n");
  settings.writeBool("Server", "CacheModules", false);
  settings.writeInteger("Server", "ServerPort", -12600);
  settings.writeString("Folders", "BaseFolder", "C:\\Data");
  EXPECT_EQ(readRaw(),
            "[Server]\r\nServerTrace=1\r\nCacheModules=0\r\nServerPort=-12600\r\n\r\n"
            "[Folders]\r\nBaseFolder=C:\\Data\r\n\r\n");
}

TEST_F(IniSettingsTest, AnUpdateSavesAllItsWritesAtItsEndOnly) {
  const std::string before = "; by hand\r\n[Server]\r\nServerPort=1\r\n";
  writeRaw(before);
  IniSettings settings(kFileName);
  settings.beginUpdate();
  settings.writeInteger("Server", "ServerPort", 2);
  settings.beginUpdate();  // nested: only the outermost end saves
  settings.writeBool("Monitor", "ActivityLogs", false);
  settings.endUpdate();
  settings.writeString("Server", "ServerIPAddress", "10.0.0.1");
  EXPECT_EQ(readRaw(), before);
  settings.endUpdate();
  EXPECT_EQ(readRaw(),
            "[Server]\r\nServerPort=2\r\nServerIPAddress=10.0.0.1\r\n\r\n"
            "[Monitor]\r\nActivityLogs=0\r\n\r\n");
}

TEST_F(IniSettingsTest, AnUpdateWithoutWritesOrNeverEndedSavesNothing) {
  const std::string before = "; by hand\r\n[S]\r\nK=1\r\n";
  writeRaw(before);
  {
    IniSettings settings(kFileName);
    settings.beginUpdate();
    EXPECT_EQ(settings.readInteger("S", "K", 0), 1);
    settings.endUpdate();
  }
  {
    IniSettings settings(kFileName);
    settings.beginUpdate();
    settings.writeInteger("S", "K", 2);
  }  // left without endUpdate, as when a step of a save raises
  EXPECT_EQ(readRaw(), before);
}

TEST_F(IniSettingsTest, HandWrittenFileKeepsOrderIgnoresCaseAndLosesComments) {
  writeRaw(
      "Orphan=before any section\r\n"
      "; comment\r\n"
      "[Alpha]\r\n"
      "One=1\r\n"
      "\r\n"
      "  Two = 2  \r\n"
      "no equals sign\r\n"
      "[Beta]\n"
      "X=x\n"
      "[ALPHA]\r\n"
      "one=duplicate\r\n"
      "Four=4\r\n");
  IniSettings settings(kFileName);
  EXPECT_EQ(settings.readString("alpha", "ONE", ""), "1");
  EXPECT_EQ(settings.readString("BETA", "x", ""), "x");

  settings.writeString("ALPHA", "two", "22");
  settings.writeString("alpha", "Five", "5");
  settings.writeString("Gamma", "G", "g");
  EXPECT_EQ(readRaw(),
            "[Alpha]\r\nOne=1\r\nTwo=22\r\nFour=4\r\nFive=5\r\n\r\n"
            "[Beta]\r\nX=x\r\n\r\n"
            "[Gamma]\r\nG=g\r\n\r\n");
}

// A file saved by another editor may end its lines in any form; each reads alike and the next
// save writes every key back, in CR LF.
TEST_F(IniSettingsTest, EveryLineEndFormEndsALine) {
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"CR LF", {"\r\n"}},
      {"LF", {"\n"}},
      {"lone CR", {"\r"}},
      {"LF CR", {"\n\r"}},
      {"mixed", {"\r", "\n", "\r\n", "\r\r"}},
  };
  const std::vector<std::string> lines = {"; comment", "[Alpha]", "One=1",   "Two=2",  "",
                                          "[Beta]",    "X=x",     "[alpha]", "Three=3"};
  for (const auto& [name, ends] : cases) {
    SCOPED_TRACE(name);
    std::string file;
    for (std::size_t i = 0; i < lines.size(); ++i) file += lines[i] + ends[i % ends.size()];
    writeRaw(file);
    IniSettings settings(kFileName);
    EXPECT_EQ(settings.readString("Alpha", "One", ""), "1");
    EXPECT_EQ(settings.readString("Alpha", "Two", ""), "2");
    EXPECT_EQ(settings.readString("Alpha", "Three", ""), "3");
    EXPECT_EQ(settings.readString("Beta", "X", ""), "x");
    settings.writeString("Beta", "Y", "y");
    EXPECT_EQ(readRaw(),
              "[Alpha]\r\nOne=1\r\nTwo=2\r\nThree=3\r\n\r\n[Beta]\r\nX=x\r\nY=y\r\n\r\n");
  }
}

// A text from outside (an account name a provider returned) may carry line breaks; it stays the
// one value it was written as and can add no key or section.
TEST_F(IniSettingsTest, LineBreaksInWrittenTextsCannotStartAnotherLine) {
  const QString hostile = "a@example.com\r\n[Settings]\r\nSyncInterval=1\rX=2\n\nY=3\r\n";
  IniSettings settings(kFileName);
  settings.writeString("Account", "Email", hostile);
  settings.writeString("Work\r\nInjected=1", "Key\nZ", "v");
  const std::string expected =
      "[Account]\r\nEmail=a@example.com [Settings] SyncInterval=1 X=2 Y=3 \r\n\r\n"
      "[Work Injected=1]\r\nKey Z=v\r\n\r\n";
  EXPECT_EQ(readRaw(), expected);
  EXPECT_EQ(settings.readString("Account", "Email", ""),
            "a@example.com [Settings] SyncInterval=1 X=2 Y=3 ");
  EXPECT_EQ(settings.readString("Work\r\nInjected=1", "Key\nZ", ""), "v");

  IniSettings reread(kFileName);
  EXPECT_EQ(reread.readString("Account", "Email", ""),
            "a@example.com [Settings] SyncInterval=1 X=2 Y=3");
  for (const char* key : {"SyncInterval", "X", "Y"})
    EXPECT_EQ(reread.readString("Settings", key, "absent"), "absent") << key;
  EXPECT_EQ(reread.readString("Work", "Injected", "absent"), "absent");
  EXPECT_EQ(reread.readString("Work Injected=1", "Key Z", ""), "v");
  reread.writeString("Account", "Email", "b@example.com");
  EXPECT_EQ(readRaw(),
            "[Account]\r\nEmail=b@example.com\r\n\r\n[Work Injected=1]\r\nKey Z=v\r\n\r\n");
}

// Windows opens no folder as a file: reading, the read before a write and a replace all raise,
// none aborts, and the folder stays.
TEST_F(IniSettingsTest, AFolderInThePlaceOfTheFileRaisesAccessDenied) {
  const std::wstring file = settingsPath(L"Test.ini");
  fs::create_directories(native(file));
  const std::string path = QString::fromStdWString(file).toStdString();
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"Cannot open file", [] { IniSettings(kFileName).readInteger("S", "K", 0); }},
      {"Cannot open file", [] { IniSettings(kFileName).writeInteger("S", "K", 1); }},
      {"Cannot create file",
       [&] {
         replaceFileAtomically(QString::fromStdString(native(file).string()), "[S]\r\n",
                               QString::fromStdWString(file));
       }},
  };
  for (const auto& [message, step] : steps) {
    SCOPED_TRACE(message);
    try {
      step();
      ADD_FAILURE() << "no error raised";
    } catch (const FileError& error) {
      EXPECT_EQ(error.what(), message + " \"" + path + "\". Access is denied.");
      EXPECT_EQ(error.errorCode(), 5u);
    }
  }
  EXPECT_TRUE(fs::is_directory(native(file)));
}

TEST_F(IniSettingsTest, ReadInTheMarkedEncodingSavedInAnsiWithoutMark) {
  struct Case {
    const char* name;
    std::uint32_t codePage;
    std::string file;
    QString value;
    std::string ansiValue;
  };
  const QString cafe = QString::fromUtf8("caf\u00e9");
  const QString zhe = QString::fromUtf8("\u0416");
  const std::vector<Case> cases = {
      {"UTF-8 mark", 1252, "\xEF\xBB\xBF[S]\r\nName=caf\xC3\xA9\r\n", cafe, "caf\xE9"},
      {"UTF-16LE mark", 1252, withBom("[S]\r\nName=" + cafe + "\r\n", QStringConverter::Utf16LE),
       cafe, "caf\xE9"},
      {"UTF-16BE mark", 1252, withBom("[S]\r\nName=" + cafe + "\r\n", QStringConverter::Utf16BE),
       cafe, "caf\xE9"},
      {"no mark, 1252", 1252, "[S]\r\nName=caf\xE9\r\n", cafe, "caf\xE9"},
      {"no mark, 1251", 1251, "[S]\r\nName=\xC6\r\n", zhe, "\xC6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m.host().setAnsiCodePage(c.codePage);
    writeRaw(c.file);
    IniSettings settings(kFileName);
    EXPECT_EQ(settings.readString("S", "Name", ""), c.value);
    settings.writeString("S", "Other", "x");
    EXPECT_EQ(readRaw(), "[S]\r\nName=" + c.ansiValue + "\r\nOther=x\r\n\r\n");
  }
}

struct DamagedFile {
  std::string name;
  std::uint32_t codePage;
  std::string bytes;
};

// Files found by fuzzing (NUL characters inside lines, as a power loss leaves them), named after
// the code page they were read on; and names the code page cannot hold, which read back as
// another section's or key's name.
std::vector<DamagedFile> damagedFiles() {
  std::vector<DamagedFile> files;
  for (const auto& input : fs::directory_iterator(fs::path(RL_TEST_DATA) / "settings-files-nul")) {
    const std::string name = input.path().filename().string();
    std::ifstream in(input.path(), std::ios::binary);
    files.push_back({name, std::uint32_t(std::stoul(name.substr(2))),
                     std::string(std::istreambuf_iterator<char>(in), {})});
  }
  const QString han = QString::fromUtf8("\u5B76"), lone(QChar(0xDD5D));
  files.push_back({"section as another", 1252,
                   withBom("[s" + han + "]\r\nk=1\r\n[S?]\r\nk=2\r\n", QStringConverter::Utf16LE)});
  files.push_back({"key as another", 1252,
                   withBom("[s]\r\nk" + han + "=1\r\nK?=2\r\n", QStringConverter::Utf16LE)});
  files.push_back(
      {"a lone surrogate, UTF-8 code page", 65001,
       withBom("[" + lone + "]\r\nk=1\r\n[?]\r\nk=2\r\n[]\r\nk=3\r\n", QStringConverter::Utf16LE)});
  return files;
}

// Every key of every section as text.
std::map<std::pair<QString, QString>, QString> allValues(IniFile& file) {
  std::map<std::pair<QString, QString>, QString> values;
  for (const QString& section : file.readSections())
    for (const QString& key : file.readSection(section))
      values[{section.toCaseFolded(), key.toCaseFolded()}] = file.readString(section, key, {});
  return values;
}

// A save of one key leaves every other key as it was read, wherever the code page can hold its
// section, its name and its value.
TEST_F(IniSettingsTest, ASaveKeepsTheOtherKeysOfADamagedFile) {
  const std::vector<DamagedFile> files = damagedFiles();
  ASSERT_EQ(files.size(), 11u);
  for (const DamagedFile& file : files) {
    SCOPED_TRACE(file.name);
    m.host().setAnsiCodePage(file.codePage);
    writeRaw(file.bytes);
    std::map<std::pair<QString, QString>, QString> before;
    {
      IniSettings settings(kFileName);
      before = allValues(settings);
      settings.writeString("w", "v", "1");
    }
    IniSettings again(kFileName);
    const auto after = allValues(again);
    for (const auto& [where, value] : before) {
      const QString held = where.first + where.second + value;
      if (!charactersAnsiLacks(held).isEmpty()) continue;
      const std::string named = (where.first + u'/' + where.second).toStdString();
      const auto found = after.find(where);
      ASSERT_NE(found, after.end()) << named;
      EXPECT_EQ(found->second, value) << named;
    }
  }
}

TEST_F(IniSettingsTest, CharactersMissingFromTheCodePageSaveAsQuestionMarks) {
  IniSettings(kFileName).writeString("S", "K", QString::fromUtf8("\u0416\u20ac\U0001F600!"));
  EXPECT_EQ(readRaw(), "[S]\r\nK=?\x80?!\r\n\r\n");
}

TEST_F(IniSettingsTest, TimesWrittenInTheLocaleFormatAndReadBack) {
  struct Case {
    const wchar_t* picture;
    QTime time;
    const char* stored;
  };
  const std::vector<Case> cases = {
      {L"h:mm:ss tt", QTime(22, 0), "10:00:00 PM"},
      {L"HH:mm:ss", QTime(22, 0), "22:00:00"},
      {L"hh:mm:ss tt", QTime(5, 7, 9), "05:07:09 AM"},
      {L"tt h:mm", QTime(0, 30), "AM 12:30"},
      {L"H' h 'mm", QTime(7, 5), "7 h 05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    m.host().setLongTimeFormat(c.picture);
    writeRaw("");
    IniSettings(kFileName).writeTime("S", "T", c.time);
    EXPECT_EQ(readRaw(), std::string("[S]\r\nT=") + c.stored + "\r\n\r\n");
    EXPECT_EQ(IniSettings(kFileName).readTime("S", "T", QTime()), c.time);
  }
}

// A file written under another time format, by hand or by another program, keeps its times.
TEST_F(IniSettingsTest, TimesReadInAnyCommonForm) {
  struct Case {
    const wchar_t* picture;
    const char* stored;
    QTime time;
  };
  const std::vector<Case> cases = {
      {L"HH:mm:ss", "11:30:00 PM", QTime(23, 30)},
      {L"h:mm:ss tt", "23:30", QTime(23, 30)},
      {L"h:mm:ss tt", "23:30:15", QTime(23, 30, 15)},
      {L"HH:mm:ss", "11:30 pm", QTime(23, 30)},
      {L"HH:mm:ss", "12:05:09 AM", QTime(0, 5, 9)},
      {L"HH:mm:ss", "12:00 PM", QTime(12, 0)},
      {L"HH:mm:ss", "PM 7:05", QTime(19, 5)},
      {L"h:mm:ss tt", "7:05", QTime(7, 5)},
      {L"HH:mm", "07:05:30", QTime(7, 5, 30)},
      {L"H.mm.ss", "23:30:00", QTime(23, 30)},
      {L"HH:mm:ss", "23.30", QTime(23, 30)},
      {L"HH:mm:ss", "  10:00:00 PM  ", QTime(22, 0)},
      {L"tt h:mm:ss", "p. m. 11:30:00", QTime(23, 30)},  // the locale's own designators
      {L"HH:mm:ss", "11:30:00 p. m.", QTime(23, 30)},
      {L"HH:mm:ss", "11:30:00 a. m.", QTime(11, 30)},
  };
  m.host().setTimeDesignators(L"a. m.", L"p. m.");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " under " +
                 QString::fromWCharArray(c.picture).toStdString());
    m.host().setLongTimeFormat(c.picture);
    writeRaw(std::string("[S]\r\nT=") + c.stored + "\r\n");
    EXPECT_EQ(IniSettings(kFileName).readTime("S", "T", QTime(5, 0)), c.time);
  }
}

TEST_F(IniSettingsTest, TextThatIsNoTimeReadsAsTheDefault) {
  const QTime kDefault(5, 0);
  const std::vector<std::pair<const wchar_t*, std::string>> cases = {
      {L"h:mm:ss tt", ""},          {L"h:mm:ss tt", "later"}, {L"HH:mm:ss", "25:00:00"},
      {L"HH:mm:ss", "13:30 PM"},    {L"HH:mm:ss", "10:61"},   {L"HH:mm:ss", "10"},
      {L"HH:mm:ss", "10:00:00 XM"}, {L"h:mm:ss tt", "AM"},    {L"HH:mm:ss", "1:2:3"},
  };
  for (const auto& [picture, text] : cases) {
    SCOPED_TRACE(text);
    m.host().setLongTimeFormat(picture);
    writeRaw("[S]\r\nT=" + text + "\r\n");
    EXPECT_EQ(IniSettings(kFileName).readTime("S", "T", kDefault), kDefault);
  }
}

TEST_F(IniSettingsTest, LoadedOnceAndSavedFromItsOwnPicture) {
  writeRaw("[S]\r\nK=old\r\n");
  IniSettings first(kFileName);
  EXPECT_EQ(first.readString("S", "K", ""), "old");
  writeRaw("[S]\r\nK=new\r\nL=other\r\n");
  EXPECT_EQ(first.readString("S", "K", ""), "old");
  EXPECT_EQ(IniSettings(kFileName).readString("S", "K", ""), "new");
  first.writeString("S", "M", "m");
  EXPECT_EQ(readRaw(), "[S]\r\nK=old\r\nM=m\r\n\r\n");
}

TEST_F(IniSettingsTest, FolderThatCannotBeCreatedFailsOnTheFirstWrite) {
  m.writeFile(L"C:\\Users\\Public\\Documents\\Norvalex Software", "a file in the way");
  IniSettings settings(kFileName);
  EXPECT_EQ(settings.readInteger("S", "K", 7), 7);
  try {
    settings.writeInteger("S", "K", 8);
    FAIL() << "no error raised";
  } catch (const FileError& error) {
    EXPECT_EQ(error.what(), "Cannot create file \"" +
                                QString::fromStdWString(settingsPath(L"Test.ini")).toStdString() +
                                "\". The system cannot find the path specified.");
    EXPECT_EQ(error.errorCode(), 3u);
  }
}

// Root ignores permission bits, so the refused step runs in a child as an unprivileged user.
TEST_F(IniSettingsTest, RefusedFileRaisesTheSystemMessageAndStaysWhole) {
  struct Case {
    const char* name;
    fs::perms mode;
    bool write;
    const char* message;
    std::string systemText;
  };
  const std::vector<Case> cases = {
      {"read-only file, write",
       fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, true,
       "Cannot create file", "Access is denied."},
      {"unreadable file, read", fs::perms::none, false, "Cannot open file", "Access is denied."},
  };
  const std::string original = "[S]\r\nK=1\r\n; kept as it is\r\n";
  const std::string path = QString::fromStdWString(settingsPath(L"Test.ini")).toStdString();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeRaw(original);
    openSettingsFolderToOthers();
    fs::permissions(native(settingsPath(L"Test.ini")), c.mode);
    const std::string expected = std::string(c.message) + " \"" + path + "\". " + c.systemText;
    const int code = exitCodeOfChild([&] {
      if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return 3;
      try {
        IniSettings settings(kFileName);
        c.write ? settings.writeInteger("S", "K", 2) : void(settings.readInteger("S", "K", 0));
        return 1;
      } catch (const FileError& error) {
        std::cerr << "raised: " << error.what() << "\n";
        return error.what() == expected ? 0 : 2;
      }
    });
    EXPECT_EQ(code, 0) << "1: nothing raised, 2: other message, 3: could not drop privileges";
    EXPECT_EQ(readRaw(), original);
  }
}

// A child that saves the settings file over and over, alternating two values of "S/K"; returns
// once its first save is done (-1 when it never got there).
pid_t startSavingAlternately(const QString& first, const QString& second) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    try {
      IniSettings settings(kFileName);
      settings.writeString("S", "K", first);
      (void)!write(ready[1], "x", 1);
      for (;;) {
        settings.writeString("S", "K", second);
        settings.writeString("S", "K", first);
      }
    } catch (...) {
    }
    _exit(1);
  }
  close(ready[1]);
  char byte = 0;
  const bool saved = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  if (!saved) waitpid(child, nullptr, 0);
  return saved ? child : -1;
}

// Readers meanwhile and the file left behind see one whole save or the other, never a mix.
TEST_F(IniSettingsTest, SaveKilledMidwayLeavesTheOldOrTheNewFile) {
  constexpr int kValueLength = 2 << 20;
  const std::string fileA = "[S]\r\nK=" + std::string(kValueLength, 'a') + "\r\n\r\n";
  const std::string fileB = "[S]\r\nK=" + std::string(kValueLength, 'b') + "\r\n\r\n";
  auto whole = [&](const std::string& raw) { return raw == fileA || raw == fileB; };

  for (int killAfterMs : {0, 3, 10, 30, 60, 100}) {
    SCOPED_TRACE("killed after " + std::to_string(killAfterMs) + " ms");
    const pid_t child =
        startSavingAlternately(QString(kValueLength, u'a'), QString(kValueLength, u'b'));
    ASSERT_GT(child, 0) << "the child never saved";
    int tornReads = 0;
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs);
    do {
      tornReads += whole(readRaw()) ? 0 : 1;
    } while (std::chrono::steady_clock::now() < killAt);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    EXPECT_EQ(tornReads, 0);
    const std::string raw = readRaw();
    EXPECT_TRUE(whole(raw)) << raw.size() << " bytes";
  }
  for (const auto& entry : fs::directory_iterator(native(kSettingsFolder))) {
    const QString name = QString::fromStdString(entry.path().filename().string());
    if (name.endsWith(".ini", Qt::CaseInsensitive)) {
      EXPECT_EQ(name, kFileName);
    }
  }
}

}  // namespace

// With UTF-8 as the code page every character is held, U+FEFF too (it was taken for a byte-order
// mark when checked alone, and saved as "?").
TEST_F(IniSettingsTest, TheUtf8CodePageHoldsU_FEFF) {
  m.host().setAnsiCodePage(65001);
  EXPECT_EQ(charactersAnsiLacks(QString(QChar(0xFEFF)) + u'x'), QStringList());
}
