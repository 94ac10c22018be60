#include "secrets/CipherKey.h"

#include <QFileInfo>
#include <QtGlobal>
#include <algorithm>
#include <string>

#include "system/OwnerOnlyFile.h"

namespace {

constexpr qsizetype kKeyDigits = 40;

[[noreturn]] void throwMissing(const char* what) {
  throw CipherKeyMissingError(std::string("The installation's cipher key ") + what +
                              ". Set RINGLARK_CIPHER_KEY (40 hexadecimal digits) or "
                              "RINGLARK_CIPHER_KEY_FILE.");
}

// The file's own name in messages, and how it came to be the key's file.
std::string fileText(const QString& path) {
  return (secretFileNamedByVariable(SecretFile::CipherKey)
              ? "The cipher key file named by RINGLARK_CIPHER_KEY_FILE ("
              : "The installation's cipher key file (") +
         shownSecretFilePath(path).toStdString() + ")";
}

// Wipes a buffer this file owns, then drops it.
void discard(QByteArray& bytes) {
  if (!bytes.isEmpty()) secureWipe(bytes.data(), static_cast<std::size_t>(bytes.size()));
  bytes.clear();
}

QByteArray readKeyFile(const QString& path) {
  // A key is 40 digits; a little slack for line ends and spaces, no more.
  OwnerOnlyContent content = readOwnerOnly(path, kKeyDigits + 64);
  if (!content.unreadable.isEmpty() && !QFileInfo::exists(path)) {
    // Named by the variable, but not made yet: the setup writes the key where it points.
    throw CipherKeyMissingError(fileText(path) + " does not exist. Make it with \"" +
                                secretFileSetupCommand(SecretFile::CipherKey).toStdString() +
                                "\", or set RINGLARK_CIPHER_KEY.");
  }
  if (!content.unreadable.isEmpty())
    throw CipherKeyMissingError(fileText(path) +
                                " cannot be read: " + content.unreadable.toStdString());
  if (!content.shared.isEmpty()) {
    throw CipherKeyMissingError(fileText(path) + " " + content.shared.toStdString() + "; " +
                                ownerOnlyRemedy().toStdString() + ".");
  }
  return content.bytes;
}

// The key taken from the environment, for the life of the program.
QByteArray& takenKey() {
  static QByteArray key;
  return key;
}

QByteArray keyText() {
  if (!qEnvironmentVariableIsEmpty(kCipherKeyVariable)) return qgetenv(kCipherKeyVariable);
  if (!takenKey().isEmpty()) return takenKey();
  const QString path = secretFilePath(SecretFile::CipherKey);
  if (path.isEmpty()) throwMissing("is not set");
  if (secretFileNotSetUp(SecretFile::CipherKey, path)) {
    throw CipherKeyMissingError("The installation's cipher key file " +
                                shownSecretFilePath(path).toStdString() +
                                " has not been made yet. Make it with \"" +
                                secretFileSetupCommand(SecretFile::CipherKey).toStdString() +
                                "\", or set RINGLARK_CIPHER_KEY or RINGLARK_CIPHER_KEY_FILE.");
  }
  return readKeyFile(path);
}

}  // namespace

void secureWipe(void* data, std::size_t size) {
  auto* bytes = static_cast<volatile unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = 0;
}

void takeCipherKeyFromEnvironment() {
  if (qEnvironmentVariableIsEmpty(kCipherKeyVariable)) return;
  discard(takenKey());
  takenKey() = qgetenv(kCipherKeyVariable);
  qunsetenv(kCipherKeyVariable);  // on Windows the process's environment block too
}

QByteArray cipherKeyBytes() {
  QByteArray digits = keyText().trimmed();
  const bool wellFormed =
      digits.size() == kKeyDigits && std::all_of(digits.cbegin(), digits.cend(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
      });
  if (!wellFormed) {
    discard(digits);
    throwMissing("is not 40 hexadecimal digits");
  }
  QByteArray key = QByteArray::fromHex(digits);
  discard(digits);
  return key;
}
