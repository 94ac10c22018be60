// Shared Windows routines on a simulated machine.
#include <gtest/gtest.h>

#include "support/TestMachine.h"
#include "system/HelpTopic.h"
#include "system/SystemRoutines.h"

namespace {
using platform::NetworkAdapter;

TEST(getFileVersion, ShowsMajorMinorReleaseOfTheVersionResource) {
  TestMachine machine;
  machine.installStandin("Ringlark5Server.exe", L"C:\\Ringlark5Server\\Ringlark5Server.exe");
  machine.installStandin("Courierbay6.exe", L"C:\\Courierbay6\\Courierbay6.exe");
  machine.writeFile(L"C:\\Ringlark5Server\\Plain.exe", std::string(4096, 'x'));
  EXPECT_EQ(getFileVersion("C:\\Ringlark5Server\\Ringlark5Server.exe"), "5.2.31");
  EXPECT_EQ(getFileVersion("c:\\courierbay6\\COURIERBAY6.EXE"), "6.3.2");
  EXPECT_EQ(getFileVersion("C:\\Ringlark5Server\\Plain.exe"), "0.0.0");
}

TEST(getSettingsFolder, AddsOneSeparatorAfterTheDocumentsFolder) {
  TestMachine machine;
  const QString expected = "C:\\Users\\Public\\Documents\\Norvalex Software\\Ringlark 5";
  for (const wchar_t* documents :
       {L"C:\\Users\\Public\\Documents", L"C:\\Users\\Public\\Documents\\"}) {
    machine.host().setSpecialFolder(kCsidlCommonDocuments, documents);
    EXPECT_EQ(getSettingsFolder(), expected);
  }
  machine.host().setSpecialFolder(kCsidlCommonDocuments, L"");
  EXPECT_EQ(getSettingsFolder(), "\\Norvalex Software\\Ringlark 5");
}

TEST(getTempFolder, GivesTheSystemPathOrEmptyWhenItDoesNotFit) {
  TestMachine machine;
  EXPECT_EQ(getTempFolder(), "C:\\Users\\Administrator\\AppData\\Local\\Temp\\");
  machine.host().setTempPath(L"C:\\" + std::wstring(300, L'x') + L"\\");
  EXPECT_EQ(getTempFolder(), "");
}

TEST(getLocalIPAddress, TakesTheFirstPreferredIPv4AddressOfAnAdapterThatSends) {
  TestMachine machine;
  struct Case {
    std::vector<NetworkAdapter> adapters;
    QString expected;
  };
  const std::vector<Case> cases = {
      {{{L"Loopback", true, false, {{"127.0.0.1"}}}, {L"Ethernet", false, false, {{"127.0.0.2"}}}},
       "127.0.0.2"},
      {{{L"Tunnel", false, true, {{"127.0.0.9"}}}, {L"Wi-Fi", false, false, {{"127.0.0.3"}}}},
       "127.0.0.3"},
      {{{L"Ethernet",
         false,
         false,
         {{"fe80::1", false}, {"127.0.0.4", true, false}, {"127.0.0.5"}}}},
       "127.0.0.5"},
      {{{L"Loopback", true, false, {{"127.0.0.1"}}}}, ""},
  };
  for (const auto& c : cases) {
    machine.host().setNetwork(c.adapters, {});
    EXPECT_EQ(getLocalIPAddress(), c.expected);
  }
}

TEST(showHelpTopic, LaunchesTheHelpProgramElevatedWithTheQuotedPage) {
  TestMachine machine;
  showHelpTopic("Settings");
  auto launches = machine.host().launches();
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].verb, L"RunAs");
  EXPECT_EQ(launches[0].file, L"C:\\Ringlark5Server\\TessivanHelp.exe");  // never by bare name
  EXPECT_EQ(launches[0].parameters, L"\"index.html?Settings.html\"");
  EXPECT_FALSE(launches[0].accepted);  // no help program on this machine
  EXPECT_EQ(launches[0].code, 2u);     // refused as Windows refuses a missing file
}

TEST(runElevated, StartsTheProgramWithItsArgumentAndDoesNotWait) {
  TestMachine machine;
  machine.installStandin("Skyloft.exe", L"C:\\Ringlark5Server\\Skyloft.exe");
  runElevated("C:\\Ringlark5Server\\Skyloft.exe", "/install");
  EXPECT_TRUE(machine.host().launches().at(0).accepted);
  EXPECT_TRUE(waitUntil([&] {
    try {
      machine.host().openServiceManager(platform::kScManagerAllAccess)->openService(L"Skyloft", 4);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }));
  runElevated("C:\\Ringlark5Server\\Missing.exe", "/install");
  EXPECT_FALSE(machine.host().launches().at(1).accepted);
  EXPECT_EQ(machine.host().launches().at(1).code, 2u);
}

}  // namespace
