// The database connection file and the contacts applications file, from any bytes. A damaged
// file may only be refused with the loader's own error.
#include "FuzzSupport.h"
#include "cloudcontacts/ContactsApplications.h"
#include "database/ConnectionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::prepare();
  fuzz::writeInput(data, size);
  const QString path = fuzz::inputNativePath();
  try {
    ConnectionFile::load(path);
  } catch (const ConnectionFileError&) {
  }
  try {
    ContactsApplications::load(path);
  } catch (const ContactsApplicationsError&) {
  }
  return 0;
}
