// Settings rows read and written through SettingsFiles on a simulated machine: values in the
// row's type or its default, writes held back until Save, refused types and unreadable files,
// and the table of rows itself.
#include <gtest/gtest.h>

#include <QTime>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "settingsfiles/SettingKeys.h"
#include "settingsfiles/SettingsFiles.h"
#include "support/SettingsFiles.h"
#include "support/TestMachine.h"
#include "system/AtomicFile.h"

namespace {

const SettingRow kFlag{"A.ini", "S", "Flag", true};
const SettingRow kNumber{"A.ini", "S", "Number", 7};
const SettingRow kText{"A.ini", "T", "Text", QStringLiteral("none")};
const SettingRow kTime{"B.ini", "S", "Time", QTime(5, 0)};

class SettingsFilesTest : public ::testing::Test {
 protected:
  SettingsFilesTest() { m.host().setLongTimeFormat(L"h:mm:ss tt"); }
  TestMachine m;
};

TEST_F(SettingsFilesTest, RowsReadInTheirTypeOrAsTheirDefault) {
  struct Case {
    const char* a;  // the files' texts; nullptr: no file
    const char* b;
    SettingValue flag, number, text, time;
  };
  const Case cases[] = {
      {nullptr, nullptr, true, 7, QStringLiteral("none"), QTime(5, 0)},
      {"[S]\r\nFlag=x\r\nNumber=$10\r\n[T]\r\nText=\r\n", "[S]\r\nTime=11:30:00 PM\r\n", true, 16,
       QString(), QTime(23, 30)},
      {"[S]\r\nFlag=0\r\nNumber=x\r\n[T]\r\nText=abc\r\n", "[S]\r\nTime=soon\r\n", false, 7,
       QStringLiteral("abc"), QTime(5, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a ? c.a : "no files");
    if (c.a) writeSettingsFile(m, "A.ini", c.a);
    if (c.b) writeSettingsFile(m, "B.ini", c.b);
    SettingsFiles files;
    EXPECT_EQ(files.read(kFlag), c.flag);
    EXPECT_EQ(files.read(kNumber), c.number);
    EXPECT_EQ(files.read(kText), c.text);
    EXPECT_EQ(files.read(kTime), c.time);
    EXPECT_EQ(settingsFileExists(m, "A.ini"), c.a != nullptr);  // reading writes nothing
  }
}

TEST_F(SettingsFilesTest, WritesWaitForSaveAndKeepTheirOrder) {
  writeSettingsFile(m, "A.ini", "; by hand\n[T]\nOwn=x\n");
  {
    SettingsFiles files;
    files.write(kTime, QTime(22, 0));
    files.write(kNumber, 12);
    files.write(kText, QStringLiteral("t"));
    files.write(kFlag, false);
    EXPECT_FALSE(settingsFileExists(m, "B.ini"));
    EXPECT_EQ(readSettingsFile(m, "A.ini"), "; by hand\n[T]\nOwn=x\n");
    files.save();
  }
  EXPECT_EQ(readSettingsFile(m, "A.ini"),
            "[T]\r\nOwn=x\r\nText=t\r\n\r\n[S]\r\nNumber=12\r\nFlag=0\r\n\r\n");
  EXPECT_EQ(readSettingsFile(m, "B.ini"), "[S]\r\nTime=10:00:00 PM\r\n\r\n");
}

// A save cut short writes no file at all, not even those whose writes were done.
TEST_F(SettingsFilesTest, ARefusedWriteLeavesEveryFileAsItWas) {
  std::filesystem::create_directories(m.host().nativePath(settingsFilePath("B.ini")));
  SettingsFiles files;
  files.write(kNumber, 1);
  EXPECT_THROW(files.write(kFlag, 1), std::logic_error);     // a number for a check box
  EXPECT_THROW(files.write(kTime, QTime(1, 0)), FileError);  // a folder, not a file
  EXPECT_FALSE(settingsFileExists(m, "A.ini"));
}

TEST(SettingKeys, NoKeyIsDefinedTwice) {
  std::set<std::string> seen;
  for (const SettingRow* row : keys::allRows()) {
    const QString name = (row->file + u'/' + row->section + u'/' + row->key).toCaseFolded();
    EXPECT_TRUE(seen.insert(name.toStdString()).second) << name.toStdString();
  }
}

}  // namespace
