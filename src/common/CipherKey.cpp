#include "common/CipherKey.h"

#include <QFile>
#include <QtGlobal>
#include <algorithm>
#include <string>

#include "common/OwnerOnlyFile.h"

namespace {

constexpr qsizetype kKeyDigits = 40;

[[noreturn]] void ThrowMissing(const char* what) {
  throw CipherKeyMissingError(std::string("The installation's cipher key ") + what +
                              ". Set RINGLARK_CIPHER_KEY (40 hexadecimal digits) or "
                              "RINGLARK_CIPHER_KEY_FILE.");
}

// The file's own name in messages, and how it came to be the key's file.
std::string FileText(const QString& path) {
  return (SecretFileNamedByVariable(SecretFile::CipherKey)
              ? "The cipher key file named by RINGLARK_CIPHER_KEY_FILE ("
              : "The installation's cipher key file (") +
         path.toStdString() + ")";
}

// Wipes a buffer this file owns, then drops it.
void Discard(QByteArray& bytes) {
  if (!bytes.isEmpty()) SecureWipe(bytes.data(), static_cast<std::size_t>(bytes.size()));
  bytes.clear();
}

QByteArray ReadKeyFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw CipherKeyMissingError(FileText(path) + " cannot be read.");
  }
  if (const QString readers = OtherReaders(file); !readers.isEmpty()) {
    throw CipherKeyMissingError(FileText(path) + " may be read by " + readers.toStdString() + "; " +
                                OwnerOnlyRemedy().toStdString() + ".");
  }
  // A key is 40 digits; a little slack for line ends and spaces, no more.
  return file.read(kKeyDigits + 64);
}

QByteArray KeyText() {
  if (!qEnvironmentVariableIsEmpty(kCipherKeyVariable)) return qgetenv(kCipherKeyVariable);
  const QString path = SecretFilePath(SecretFile::CipherKey);
  if (path.isEmpty()) ThrowMissing("is not set");
  if (SecretFileNotSetUp(SecretFile::CipherKey, path)) {
    throw CipherKeyMissingError("The installation's cipher key file " + path.toStdString() +
                                " has not been made yet. Make it with \"" +
                                SecretFileSetupCommand(SecretFile::CipherKey).toStdString() +
                                "\", or set RINGLARK_CIPHER_KEY or RINGLARK_CIPHER_KEY_FILE.");
  }
  return ReadKeyFile(path);
}

}  // namespace

void SecureWipe(void* data, std::size_t size) {
  auto* bytes = static_cast<volatile unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = 0;
}

QByteArray CipherKeyBytes() {
  QByteArray digits = KeyText().trimmed();
  const bool wellFormed =
      digits.size() == kKeyDigits && std::all_of(digits.cbegin(), digits.cend(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
      });
  if (!wellFormed) {
    Discard(digits);
    ThrowMissing("is not 40 hexadecimal digits");
  }
  QByteArray key = QByteArray::fromHex(digits);
  Discard(digits);
  return key;
}
