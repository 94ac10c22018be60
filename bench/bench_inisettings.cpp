// Settings files: loading the buffer settings file (38 file sections of 4 keys each, plus the
// general section) and one write, which saves that whole file; loading large files. Anchor: a
// plain QSettings doing the same with a copy of the same file, in the same run (the file touched
// before each of its loads, else QSettings answers from the copy it parsed before).
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <string>

#include "Anchor.h"
#include "settingsfiles/IniSettings.h"
#include "support/TestMachine.h"
#include "system/SystemRoutines.h"

namespace {

constexpr int kFileSections = 38;
const QString kFileName = QStringLiteral("ServerBufferSettings.ini");
const std::wstring kFolder = L"C:\\Users\\Public\\Documents\\Norvalex Software\\Ringlark 5\\";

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
    plainBufferFile = withPlainCopy(L"ServerBufferSettings.ini", bufferSettingsFile());
  }
  // A file of the settings folder with its plain copy beside it, for the anchor.
  QString withPlainCopy(const std::wstring& name, const std::string& text) {
    m.writeFile(kFolder + name, text);
    m.writeFile(kFolder + L"Plain" + name, text);
    return QString::fromStdString(m.host().nativePath(kFolder + L"Plain" + name).string());
  }
  TestMachine m;
  QString plainBufferFile;
};

// The keys of a file section; the anchor reads and writes them all as numbers.
const char* const kKeys[] = {"BlockSize", "BufferSize", "FlushAge", "FlushToDisk"};

// A new modification time, so that the next QSettings of the file reads it again.
void touch(const QString& file) {
  static int seconds = 0;
  QFile touched(file);
  touched.open(QIODevice::ReadWrite);
  touched.setFileTime(QDateTime::currentDateTimeUtc().addSecs(++seconds),
                      QFileDevice::FileModificationTime);
}

QString plainKey(int section, const char* key) {
  return fileSection(section) + QLatin1Char('/') + QLatin1String(key);
}

// What the buffer settings window does on opening: every key of every file section.
void BM_LoadAndReadAllKeys(benchmark::State& state) {
  Machine machine;
  const QString plainFile = machine.plainBufferFile;
  BesideAnchor run(state);
  for (auto _ : state) {
    run.figure([] {
      IniSettings settings(kFileName);
      for (int i = 0; i < kFileSections; ++i) {
        benchmark::DoNotOptimize(settings.readInteger(fileSection(i), "BlockSize", 0));
        benchmark::DoNotOptimize(settings.readInteger(fileSection(i), "BufferSize", 0));
        benchmark::DoNotOptimize(settings.readInteger(fileSection(i), "FlushAge", 0));
        benchmark::DoNotOptimize(settings.readBool(fileSection(i), "FlushToDisk", false));
      }
    });
    touch(plainFile);
    run.anchor([&] {
      QSettings settings(plainFile, QSettings::IniFormat);
      for (int i = 0; i < kFileSections; ++i)
        for (const char* key : kKeys)
          benchmark::DoNotOptimize(settings.value(plainKey(i, key), 0).toInt());
    });
  }
  run.report();
  if (QSettings(plainFile, QSettings::IniFormat).value(plainKey(0, "BlockSize")).toInt() != 4096)
    state.SkipWithError("the plain copy was not read");
}
BENCHMARK(BM_LoadAndReadAllKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The first touch only: reading and parsing the file.
void BM_Load(benchmark::State& state) {
  Machine machine;
  const QString plainFile = machine.plainBufferFile;
  BesideAnchor run(state);
  for (auto _ : state) {
    run.figure([] {
      IniSettings settings(kFileName);
      benchmark::DoNotOptimize(settings.readInteger("*Messages.table", "BlockSize", 0));
    });
    touch(plainFile);
    run.anchor([&] {
      QSettings settings(plainFile, QSettings::IniFormat);
      benchmark::DoNotOptimize(settings.value(plainKey(0, "BlockSize"), 0).toInt());
    });
  }
  run.report();
}
BENCHMARK(BM_Load)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One write on a loaded file: formats, encodes and atomically replaces the whole file.
void BM_WriteOneKey(benchmark::State& state) {
  Machine machine;
  const QString plainFile = machine.plainBufferFile;
  IniSettings settings(kFileName);
  settings.readInteger("*Messages.table", "BlockSize", 0);
  QSettings plain(plainFile, QSettings::IniFormat);
  plain.value(plainKey(0, "BlockSize"));
  qint32 value = 0;
  BesideAnchor run(state);
  for (auto _ : state) {
    ++value;
    run.figure([&] { settings.writeInteger("*Messages.table", "BufferSize", value); });
    run.anchor([&] {
      plain.setValue(plainKey(0, "BufferSize"), value);
      plain.sync();
    });
  }
  run.report();
}
BENCHMARK(BM_WriteOneKey)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What the buffer settings window's OK does: every key of every file section, saved after each
// write (range 0) or once at the end of one update (range 1).
void BM_SaveAllKeys(benchmark::State& state) {
  Machine machine;
  const QString plainFile = machine.plainBufferFile;
  const bool oneUpdate = state.range(0) == 1;
  qint32 value = 0;
  BesideAnchor run(state);
  for (auto _ : state) {
    ++value;
    run.figure([&] {
      IniSettings settings(kFileName);
      if (oneUpdate) settings.beginUpdate();
      for (int i = 0; i < kFileSections; ++i) {
        settings.writeInteger(fileSection(i), "BlockSize", value);
        settings.writeInteger(fileSection(i), "BufferSize", value);
        settings.writeInteger(fileSection(i), "FlushAge", value);
        settings.writeBool(fileSection(i), "FlushToDisk", value % 2);
      }
      if (oneUpdate) settings.endUpdate();
    });
    touch(plainFile);
    run.anchor([&] {
      QSettings settings(plainFile, QSettings::IniFormat);
      for (int i = 0; i < kFileSections; ++i) {
        for (const char* key : kKeys) {
          settings.setValue(plainKey(i, key), value);
          if (!oneUpdate) settings.sync();
        }
      }
    });
  }
  run.report();
}
BENCHMARK(BM_SaveAllKeys)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
  const QString plainFile = machine.withPlainCopy(name, largeFile(keys, perSection));
  const QString lastSection = QStringLiteral("Section%1").arg((keys - 1) / perSection);
  const QString lastKey = QStringLiteral("Key%1").arg(keys - 1);
  BesideAnchor run(state);
  for (auto _ : state) {
    run.figure([&] {
      IniSettings settings(QString::fromStdWString(name));
      benchmark::DoNotOptimize(settings.readString(lastSection, lastKey, QString()));
    });
    touch(plainFile);
    run.anchor([&] {
      QSettings settings(plainFile, QSettings::IniFormat);
      benchmark::DoNotOptimize(settings.value(lastSection + QLatin1Char('/') + lastKey));
    });
  }
  run.report();
  state.SetItemsProcessed(state.iterations() * keys);
  if (!QSettings(plainFile, QSettings::IniFormat)
           .contains(lastSection + QLatin1Char('/') + lastKey))
    state.SkipWithError("the plain copy was not read");
}
BENCHMARK(BM_LoadLargeFile)
    ->ArgNames({"keys", "perSection"})
    ->Args({10000, 10000})
    ->Args({100000, 100000})
    ->Args({100000, 100})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
