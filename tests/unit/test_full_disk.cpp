// Saves on a full disk: a small file system mounted over the settings folder is filled, then
// every save must raise the system's "disk full" error and leave the old file exactly as it was,
// whatever the size of the new file (buffered writes once hid the error for small files). The
// same disk made read-only gives Windows' write-protect error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/OsError.h"
#include "settingsfiles/IniSettings.h"
#include "support/TestMachine.h"
#include "system/AtomicFile.h"
#include "system/SystemRoutines.h"

namespace fs = std::filesystem;

namespace {

const std::wstring kSettingsFolder = L"C:\\Users\\Public\\Documents\\Norvalex Software\\Ringlark 5";
const std::wstring kSettingsFile = kSettingsFolder + L"\\Test.ini";
const std::string kOldFile = "[S]\r\nK=old\r\n; written by hand\r\n";
const char kFiller[] = "filler";
constexpr std::size_t kSmall = 1024;        // within Qt's write buffer
constexpr std::size_t kLarge = 200 * 1024;  // larger than the whole disk
const std::string kDiskFull =
    "There is not enough space on the disk.";  // Windows' text of code 112

// A 64 KiB tmpfs over a folder for one test. The mount is made in a mount namespace of this
// process where possible, so it cannot outlive the test run; it is unmounted at the end anyway.
class SmallDisk {
 public:
  // Empty when mounted, otherwise why not.
  std::string mount(const fs::path& folder) {
    fs::create_directories(folder);
    privateMounts();
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
      return "cannot mount a small tmpfs here (" + std::string(std::strerror(errno)) +
             "); the full-disk saves need root or CAP_SYS_ADMIN";
    m_folder = folder;
    return {};
  }

  void empty() const { fs::remove(m_folder / kFiller); }
  bool writeProtect() const {
    return ::mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

  ~SmallDisk() {
    if (!m_folder.empty()) ::umount2(m_folder.c_str(), MNT_DETACH);
  }

  // Writes a filler file until the system refuses for want of space; false when it never does.
  bool fill() const {
    const int fd = ::open((m_folder / kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const std::string block(4096, 'f');
    int error = 0;
    for (std::size_t size : {block.size(), std::size_t(1)}) {
      for (error = 0; error == 0;)
        if (::write(fd, block.data(), size) < 0) error = errno;
    }
    ::close(fd);
    return error == ENOSPC;
  }

 private:
  static void privateMounts() {
    static const bool done = ::unshare(CLONE_NEWNS) == 0 &&
                             ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    (void)done;  // without a namespace of its own the mount is plain and unmounted at the end
  }

  fs::path m_folder;
};

class FullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.host().setAnsiCodePage(1252);
    m.host().setSpecialFolder(kCsidlCommonDocuments, L"C:\\Users\\Public\\Documents\\");
    const std::string notMounted = disk.mount(native(kSettingsFolder));
    if (!notMounted.empty()) GTEST_SKIP() << notMounted;
    m.writeFile(kSettingsFile, kOldFile);
    ASSERT_TRUE(disk.fill()) << "the small disk never filled up";
  }

  fs::path native(const std::wstring& windowsPath) { return m.host().nativePath(windowsPath); }

  std::set<std::string> filesInFolder() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(native(kSettingsFolder)))
      names.insert(entry.path().filename().string());
    return names;
  }

  // The save raises "disk full" with its code, and the folder holds the old file unchanged and
  // nothing else new.
  void expectRefusedAndUnchanged(const std::function<void()>& save) {
    const std::string expected = "Cannot create file \"" +
                                 QString::fromStdWString(kSettingsFile).toStdString() + "\". " +
                                 kDiskFull;
    try {
      save();
      ADD_FAILURE() << "the save reported success on a full disk";
    } catch (const FileError& error) {
      EXPECT_EQ(error.errorCode(), platform::kErrorDiskFull);
      EXPECT_EQ(error.what(), expected);
    }
    EXPECT_EQ(m.readFile(kSettingsFile), kOldFile);
    EXPECT_EQ(filesInFolder(), (std::set<std::string>{"Test.ini", kFiller}));
  }

  TestMachine m;
  SmallDisk disk;  // unmounted before the machine's folder is removed
};

TEST_F(FullDiskTest, ReplacingAFileRaisesDiskFullAndKeepsTheOldOne) {
  for (std::size_t size : {kSmall, kLarge}) {
    SCOPED_TRACE(std::to_string(size) + " bytes");
    expectRefusedAndUnchanged([&] {
      replaceFileAtomically(QString::fromStdString(native(kSettingsFile).string()),
                            QByteArray(qsizetype(size), 'n'),
                            QString::fromStdWString(kSettingsFile));
    });
  }
}

TEST_F(FullDiskTest, SettingsSavesRaiseDiskFullAndKeepTheOldFile) {
  for (std::size_t size : {kSmall, kLarge}) {
    SCOPED_TRACE(std::to_string(size) + " characters");
    const QString value(qsizetype(size), u'n');
    expectRefusedAndUnchanged([&] { IniSettings("Test.ini").writeString("S", "K", value); });
    // A dialog's OK: several writes saved once at the end of the update.
    expectRefusedAndUnchanged([&] {
      IniSettings settings("Test.ini");
      settings.beginUpdate();
      settings.writeString("S", "K", value);
      settings.writeInteger("S", "Other", 1);
      settings.endUpdate();
    });
  }
}

// Room for part of the file only: the write fails midway.
TEST_F(FullDiskTest, AFileLargerThanTheRoomLeftRaisesDiskFull) {
  disk.empty();
  ASSERT_EQ(filesInFolder(), (std::set<std::string>{"Test.ini"}));
  try {
    IniSettings("Test.ini").writeString("S", "K", QString(qsizetype(kLarge), u'n'));
    ADD_FAILURE() << "the save reported success";
  } catch (const FileError& error) {
    EXPECT_EQ(error.errorCode(), platform::kErrorDiskFull);
  }
  EXPECT_EQ(m.readFile(kSettingsFile), kOldFile);
  EXPECT_EQ(filesInFolder(), (std::set<std::string>{"Test.ini"}));
}

TEST_F(FullDiskTest, AWriteProtectedDiskRaisesWriteProtect) {
  ASSERT_TRUE(disk.writeProtect());
  try {
    IniSettings("Test.ini").writeString("S", "K", "new");
    ADD_FAILURE() << "the save reported success";
  } catch (const FileError& error) {
    EXPECT_EQ(error.errorCode(), platform::kErrorWriteProtect);
    EXPECT_EQ(error.what(), "Cannot create file \"" +
                                QString::fromStdWString(kSettingsFile).toStdString() +
                                "\". The media is write protected.");
  }
  EXPECT_EQ(m.readFile(kSettingsFile), kOldFile);
}

TEST_F(FullDiskTest, OnceThereIsRoomAgainTheNextSaveSucceeds) {
  IniSettings settings("Test.ini");
  EXPECT_THROW(settings.writeString("S", "K", "new"), FileError);
  disk.empty();
  settings.writeString("S", "L", "more");
  EXPECT_EQ(m.readFile(kSettingsFile), "[S]\r\nK=new\r\nL=more\r\n\r\n");
}

}  // namespace
