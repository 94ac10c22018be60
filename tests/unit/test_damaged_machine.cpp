// A damaged file of the simulated machine gives a Windows error, as a damaged store on Windows
// does, never a parser's own exception.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/OsError.h"
#include "platform/WindowsHost.h"
#include "support/TestMachine.h"

namespace {

// Each case in a table damages one store of a new TestMachine and then calls a host operation that
// has to read that store. A single loop runs the cases and accepts one outcome: an OsError with
// the corrupt-file code and its system text. No error, or an exception of another kind, fails the
// case by name.
const std::wstring kLanman = L"SYSTEM\\CurrentControlSet\\Services\\LanmanServer\\Parameters";

// Appending keeps the entries already in the file. The temporary stream closes at the end of the
// statement, so the line is on disk before the case reads it.
void appendLine(const std::filesystem::path& file, const std::string& line) {
  std::ofstream(file, std::ios::app) << line << "\n";
}

struct DamageCase {
  const char* name;
  std::function<void(TestMachine&)> damage;
  std::function<void(TestMachine&)> use;
};

const DamageCase kCases[] = {
    {"code page not a number", [](TestMachine& m) { m.setRawSetting("ansiCodePage", "Western"); },
     [](TestMachine& m) { m.host().ansiCodePage(); }},
    {"registry value not a number",
     [](TestMachine& m) {
       // The fields are separated by tabs, and each backslash of the key is doubled in the file
       // itself. "12x" begins with digits, so a parser that stops at the first bad character would
       // wrongly accept it as 12.
       appendLine(m.folder() / "registry.conf",
                  "value\tSYSTEM\\\\CURRENTCONTROLSET\\\\SERVICES\\\\LANMANSERVER\\\\PARAMETERS\t"
                  "IRPSTACKSIZE\t12x");
     },
     [](TestMachine& m) {
       m.host().openLocalMachineKey(kLanman, platform::kKeyRead)->readDword(L"IRPStackSize");
     }},
    {"service pid file damaged",
     [](TestMachine& m) {
       // The service must exist first, or opening it would fail before start() could meet the
       // damaged pid file.
       m.host().createService(L"Ringlark 5 Server", L"C:\\Ringlark5Server\\Ringlark5Server.exe");
       appendLine(m.folder() / "services" / "RINGLARK 5 SERVER.pid", "-");
     },
     [](TestMachine& m) {
       m.host()
           .openServiceManager(platform::kScManagerAllAccess)
           ->openService(L"Ringlark 5 Server", platform::kServiceAllAccess)
           ->start();
     }},
    {"firewall rule name of the wrong type",
     [](TestMachine& m) { appendLine(m.folder() / "firewall.conf", "Name\ti:1\tProtocol\ti:6"); },
     [](TestMachine& m) {
       // Removing by name has to read the stored names, and so meets the one tagged i: instead of
       // s:.
       m.host().createFirewallPolicy(L"HNetCfg.FwPolicy2")->removeRule(L"Ringlark 5 Server");
     }},
    {"firewall number damaged",
     [](TestMachine& m) {
       // The name is well formed here; only the text after i: is not a number.
       appendLine(m.folder() / "firewall.conf", "Name\ts:Ringlark 5 Server\tProtocol\ti:tcp");
     },
     [](TestMachine& m) { m.host().firewallRules(); }},
    {"file security entry damaged",
     [](TestMachine& m) {
       appendLine(m.folder() / "security.conf", "C:\\\\USERS\t0\t0\tX\t4\tS-1-1-0");
     },
     [](TestMachine& m) { m.host().namedFileDacl(L"C:\\Users"); }},
};

}  // namespace

TEST(DamagedMachine, EveryDamagedStoreRaisesTheCorruptFileError) {
  for (const DamageCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new machine for each case keeps one damaged store from affecting the next.
    TestMachine machine;
    // The damage is done outside the try block, so an error raised while preparing cannot pass for
    // the expected one.
    c.damage(machine);
    try {
      c.use(machine);
      ADD_FAILURE() << "no error";
    } catch (const platform::OsError& error) {
      EXPECT_EQ(error.code(), platform::kErrorFileCorrupt);
      EXPECT_EQ(error.systemText(), "The file or directory is corrupted and unreadable.");
    } catch (const std::exception& error) {
      // Catching other exceptions here lets the loop go on to the remaining cases.
      ADD_FAILURE() << "not a Windows error: " << error.what();
    }
  }
}
