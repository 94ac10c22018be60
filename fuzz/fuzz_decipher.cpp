// Deciphering a stored value from any text a settings or secrets file may hold. Beyond crashes:
// what was deciphered, enciphered again, deciphers to the same text.
#include <QString>

#include "FuzzSupport.h"
#include "secrets/Cipher.h"
#include "system/SystemRoutines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::prepare();
  const QString plain = decryptString(QString::fromUtf8(fuzz::bytes(data, size)));
  if (decryptString(encryptString(plain)) != plain) fuzz::broken("a value changed on its way back");
  return 0;
}
