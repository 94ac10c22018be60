#pragma once
// What the fuzz targets share: a simulated machine in a temporary folder (the readers take
// Windows paths), the installation's key, and the input written to a file owner-only.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace platform {
class SimulatedHost;
}

namespace fuzz {

// Sets up the machine and the key once, before the first input.
void prepare();
platform::SimulatedHost& Machine();
// The input as the one file C:\Fuzz\input of the machine; its Windows path.
QString writeInput(const std::uint8_t* data, std::size_t size);
// The same file's native path.
QString inputNativePath();
QByteArray bytes(const std::uint8_t* data, std::size_t size);

// A broken promise of the code under test: reported as a crash, with the input kept.
[[noreturn]] void broken(const char* what);

}  // namespace fuzz
