// The Courierbay service's default templates as files: exact bytes, replacing, a missing folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "settingsfiles/DefaultTemplates.h"
#include "support/TestMachine.h"
#include "system/AtomicFile.h"

namespace {

const std::wstring kFolder =
    L"C:\\Users\\Public\\Documents\\Norvalex Software\\Ringlark 5\\Templates";
const std::wstring kFile = kFolder + L"\\Default.template";

const std::string kRule = "-------------------------------------\r\n";  // 37 hyphens
const std::string kEmailPhone =
    "<messagetitle>\r\n"
    "To:        <recipients>\r\n"
    "Date:      <date>\r\n"
    "Time:      <time>\r\n"
    "Caller:    <caller>\r\n"
    "Company:   <company>\r\n"
    "Phone:     <phone>\r\n"
    "Urgent:    <urgent>\r\n"
    "Subject:   <subject>\r\n" +
    kRule +
    "<phoned>  <phonedlabel>\r\n"
    "<returnedcall>  <returnedcalllabel>\r\n"
    "<cametoseeyou>  <cametoseeyoulabel>\r\n" +
    kRule +
    "<noaction>  <noactionlabel>\r\n"
    "<pleasephone>  <pleasephonelabel>\r\n"
    "<willphoneagain>  <willphoneagainlabel>\r\n"
    "<willdropby>  <willdropbylabel>\r\n"
    "<wantstoseeyou>  <wantstoseeyoulabel>\r\n"
    "<willbeinat>  <willbeinatlabel>: <willbeinattext>\r\n" +
    kRule +
    "Message:\r\n"
    "\r\n"
    "<message>\r\n" +
    kRule + "Taken By:  <sender>\r\n";
const std::string kEmailText =
    "To:        <recipients>\r\n"
    "Date:      <date>\r\n"
    "Time:      <time>\r\n"
    "Company:   <company>\r\n"
    "Urgent:    <urgent>\r\n"
    "Subject:   <subject>\r\n" +
    kRule +
    "Message:\r\n"
    "\r\n"
    "<message>\r\n" +
    kRule;
const std::string kPhoneCall = "<caller> from <company> called.  Please call on <phone>.\r\n";

TEST(DefaultTemplates, EachWriterWritesItsExactLinesEndedByCrLf) {
  struct Case {
    const char* name;
    void (*write)(const QString&);
    std::string bytes;
    int lines;
  };
  const Case cases[] = {
      {"email phone", createDefaultEmailPhoneTemplate, kEmailPhone, 26},
      {"email text", createDefaultEmailTextTemplate, kEmailText, 11},
      {"SMS phone", createDefaultSMSPhoneTemplate, kPhoneCall, 1},
      {"Pushover phone", createDefaultPushoverPhoneTemplate, kPhoneCall, 1},
      {"text", createDefaultTextTemplate, "<message>\r\n", 1},
  };
  TestMachine machine;
  machine.writeFile(kFile, std::string(5000, 'x'));  // an older, longer file is replaced whole
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.write(QString::fromStdWString(kFile));
    const std::string written = machine.readFile(kFile);
    EXPECT_EQ(written, c.bytes);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), c.lines);
  }
}

TEST(DefaultTemplates, AMissingFolderRaisesAndIsNotCreated) {
  TestMachine machine;
  try {
    createDefaultTextTemplate(QString::fromStdWString(kFile));
    ADD_FAILURE() << "no error raised";
  } catch (const FileError& error) {
    EXPECT_EQ(error.what(), "Cannot create file \"" + QString::fromStdWString(kFile).toStdString() +
                                "\". The system cannot find the path specified.");
    EXPECT_EQ(error.errorCode(), 3u);
  }
  EXPECT_FALSE(std::filesystem::exists(machine.host().nativePath(kFolder)));
}

}  // namespace
