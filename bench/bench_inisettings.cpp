// Settings files: loading the buffer settings file (38 file sections of 4 keys each, plus the
// general section) and one write, which saves that whole file; loading large files.
#include <benchmark/benchmark.h>

#include <string>

#include "settingsfiles/IniSettings.h"
#include "support/TestMachine.h"
#include "system/SystemRoutines.h"

namespace {

constexpr int kFileSections = 38;
const QString kFileName = QStringLiteral("ServerBufferSettings.ini");
const std::wstring kFilePath =
    L"C:\\Users\\Public\\Documents\\Norvalex Software\\Ringlark 5\\ServerBufferSettings.ini";

QString fileSection(int index) {
  return index == 0 ? QStringLiteral("*Messages.table")
                    : QStringLiteral("*File%1.table").arg(index);
}

std::string bufferSettingsFile() {
  std::string text = "[Buffering]\r\nFileIOBuffering=1\r\nDirtyBufferFlushCheckInterval=30\r\n\r\n";
  for (int i = 0; i < kFileSections; ++i) {
    text += "[" + fileSection(i).toStdString() + "]\r\nBlockSize=4096\r\nBufferSize=65536\r\n";
    text += "FlushAge=30\r\nFlushToDisk=0\r\n\r\n";
  }
  return text;
}

struct Machine {
  Machine() {
    m.host().setLongTimeFormat(L"h:mm:ss tt");
    m.host().setAnsiCodePage(1252);
    m.host().setSpecialFolder(kCsidlCommonDocuments, L"C:\\Users\\Public\\Documents\\");
    m.writeFile(kFilePath, bufferSettingsFile());
  }
  TestMachine m;
};

// What the buffer settings window does on opening: every key of every file section.
void BM_LoadAndReadAllKeys(benchmark::State& state) {
  Machine machine;
  for (auto _ : state) {
    IniSettings settings(kFileName);
    for (int i = 0; i < kFileSections; ++i) {
      benchmark::DoNotOptimize(settings.readInteger(fileSection(i), "BlockSize", 0));
      benchmark::DoNotOptimize(settings.readInteger(fileSection(i), "BufferSize", 0));
      benchmark::DoNotOptimize(settings.readInteger(fileSection(i), "FlushAge", 0));
      benchmark::DoNotOptimize(settings.readBool(fileSection(i), "FlushToDisk", false));
    }
  }
}
BENCHMARK(BM_LoadAndReadAllKeys)->Unit(benchmark::kMicrosecond);

// The first touch only: reading and parsing the file.
void BM_Load(benchmark::State& state) {
  Machine machine;
  for (auto _ : state) {
    IniSettings settings(kFileName);
    benchmark::DoNotOptimize(settings.readInteger("*Messages.table", "BlockSize", 0));
  }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

// One write on a loaded file: formats, encodes and atomically replaces the whole file.
void BM_WriteOneKey(benchmark::State& state) {
  Machine machine;
  IniSettings settings(kFileName);
  settings.readInteger("*Messages.table", "BlockSize", 0);
  qint32 value = 0;
  for (auto _ : state) settings.writeInteger("*Messages.table", "BufferSize", ++value);
}
BENCHMARK(BM_WriteOneKey)->Unit(benchmark::kMicrosecond);

// What the buffer settings window's OK does: every key of every file section, saved after each
// write (range 0) or once at the end of one update (range 1).
void BM_SaveAllKeys(benchmark::State& state) {
  Machine machine;
  const bool oneUpdate = state.range(0) == 1;
  qint32 value = 0;
  for (auto _ : state) {
    IniSettings settings(kFileName);
    if (oneUpdate) settings.beginUpdate();
    ++value;
    for (int i = 0; i < kFileSections; ++i) {
      settings.writeInteger(fileSection(i), "BlockSize", value);
      settings.writeInteger(fileSection(i), "BufferSize", value);
      settings.writeInteger(fileSection(i), "FlushAge", value);
      settings.writeBool(fileSection(i), "FlushToDisk", value % 2);
    }
    if (oneUpdate) settings.endUpdate();
  }
}
BENCHMARK(BM_SaveAllKeys)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A large hand-made file: keys in sections of perSection keys each; the first touch reads and
// parses it all. Loading grows linearly with the number of keys.
std::string largeFile(int keys, int perSection) {
  std::string text;
  for (int i = 0; i < keys; ++i) {
    if (i % perSection == 0) text += "[Section" + std::to_string(i / perSection) + "]\r\n";
    text += "Key" + std::to_string(i) + "=Value of key " + std::to_string(i) + "\r\n";
  }
  return text;
}

void BM_LoadLargeFile(benchmark::State& state) {
  const int keys = int(state.range(0));
  const int perSection = int(state.range(1));
  Machine machine;
  const std::wstring name = L"Large.ini";
  machine.m.writeFile(kFilePath.substr(0, kFilePath.rfind(L'\\') + 1) + name,
                      largeFile(keys, perSection));
  const QString lastSection = QStringLiteral("Section%1").arg((keys - 1) / perSection);
  const QString lastKey = QStringLiteral("Key%1").arg(keys - 1);
  for (auto _ : state) {
    IniSettings settings(QString::fromStdWString(name));
    benchmark::DoNotOptimize(settings.readString(lastSection, lastKey, QString()));
  }
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_LoadLargeFile)
    ->ArgNames({"keys", "perSection"})
    ->Args({10000, 10000})
    ->Args({100000, 100000})
    ->Args({100000, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
