#pragma once
// The installation's cipher key for enciphered values. It is a setting of the installation,
// never a constant of the program, and is never logged or shown.
#include <QByteArray>
#include <cstddef>
#include <stdexcept>

#include "secrets/SecretPlaces.h"

// Names of the environment variables that carry the key or the file holding it.
inline constexpr char kCipherKeyVariable[] = "RINGLARK_CIPHER_KEY";

// Raised when the key is not set, is not exactly 40 hexadecimal digits, or its file is unusable.
// The message names the setting and never carries the key.
class CipherKeyMissingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The 20 key bytes: RINGLARK_CIPHER_KEY (as the environment holds it, else as it was taken from
// there), or when neither, the contents of the file named by RINGLARK_CIPHER_KEY_FILE (a file that
// others than its owner may read is refused). Read afresh on each call; the caller wipes the result
// after use.
QByteArray cipherKeyBytes();

// Moves RINGLARK_CIPHER_KEY from the program's environment into its memory, so that no program
// it starts (log viewer, process monitor, help, browser, a service) inherits the key. The
// program calls it first thing; cipherKeyBytes then finds the key there.
void takeCipherKeyFromEnvironment();

// Overwrites memory with zeros in a way the compiler cannot drop as a dead store.
void secureWipe(void* data, std::size_t size);
