#include "FuzzSupport.h"

#include <QFile>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "platform/simulated/SimulatedHost.h"
#include "system/SystemRoutines.h"

namespace fuzz {

namespace {

const QString kInput = QStringLiteral("C:\\Fuzz\\input");
std::filesystem::path machineFolder;
platform::SimulatedHost* machine = nullptr;

void removeMachine() {
  std::error_code ignored;
  std::filesystem::remove_all(machineFolder, ignored);
}

}  // namespace

void prepare() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  std::random_device random;
  machineFolder = std::filesystem::temp_directory_path() / ("rl-fuzz-" + std::to_string(random()));
  auto host = std::make_unique<platform::SimulatedHost>(machineFolder);
  machine = host.get();
  machine->setFlushesToDisk(false);
  platform::setHost(std::move(host));
  std::atexit(removeMachine);
  std::filesystem::create_directories(
      std::filesystem::path(inputNativePath().toStdString()).parent_path());
  // A key of the right form; its value does not matter to the readers.
  setenv("RINGLARK_CIPHER_KEY", "00112233445566778899aabbccddeeff00112233", 1);
}

platform::SimulatedHost& Machine() {
  return *machine;
}

QString inputNativePath() {
  return nativeFileName(kInput);
}

QString writeInput(const std::uint8_t* data, std::size_t size) {
  QFile file(inputNativePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) broken("cannot write the input");
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  file.write(reinterpret_cast<const char*>(data), qint64(size));
  return kInput;
}

QByteArray bytes(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void broken(const char* what) {
  std::fprintf(stderr, "Broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
