// The settings-file reader and writer on any bytes, read on one of the code pages administrators'
// machines have (the first byte chooses it). Beyond crashes: the key saved reads back as saved
// (also where the file held it already), and every other key as it was read, wherever the code
// page can hold its section, name and value.
#include <QStringList>
#include <array>
#include <map>

#include "FuzzSupport.h"
#include "platform/simulated/SimulatedHost.h"
#include "settingsfiles/IniFile.h"
#include "system/TextEncoding.h"

namespace {

// 12345: a code page the machine does not know.
constexpr std::array<std::uint32_t, 8> kCodePages{1252, 1251, 874, 932, 936, 65001, 1250, 12345};

// Names as read, and the value; keyed by the case-folded names, under which they match.
struct Read {
  QString section, key, value;
};
using Values = std::map<std::pair<QString, QString>, Read>;

Values allValues(IniFile& file) {
  Values values;
  for (const QString& section : file.readSections())
    for (const QString& key : file.readSection(section))
      values[{section.toCaseFolded(), key.toCaseFolded()}] = {section, key,
                                                              file.readString(section, key, {})};
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::prepare();
  fuzz::Machine().setAnsiCodePage(kCodePages[data[0] % kCodePages.size()]);
  const QString windowsPath = fuzz::writeInput(data + 1, size - 1);
  Values before;
  {
    IniFile file(fuzz::inputNativePath(), windowsPath);
    before = allValues(file);
    file.readInteger(QStringLiteral("s"), QStringLiteral("k"), 0);
    file.readTime(QStringLiteral("s"), QStringLiteral("k"), {});
    file.writeString(QStringLiteral("w"), QStringLiteral("v"), QStringLiteral("1"));
  }
  IniFile again(fuzz::inputNativePath(), windowsPath);
  const Values after = allValues(again);
  const auto written = after.find({QStringLiteral("w"), QStringLiteral("v")});
  if (written == after.end() || written->second.value != QStringLiteral("1"))
    fuzz::broken("the saved key does not read back");
  for (const auto& [where, read] : before) {
    if (where == written->first) continue;  // the key saved; every other must stay
    // The names as read: a folded one may fit the code page where the name does not.
    if (!charactersAnsiLacks(read.section + read.key + read.value).isEmpty()) continue;
    const auto found = after.find(where);
    if (found == after.end()) fuzz::broken("a key was lost by saving another");
    if (found->second.value != read.value) fuzz::broken("a key changed by saving another");
  }
  return 0;
}
