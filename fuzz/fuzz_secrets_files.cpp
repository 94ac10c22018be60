// The database connection file and the contacts applications file, from any bytes. A damaged
// file may only be refused with the loader's own error.
#include "FuzzSupport.h"
#include "cloudcontacts/ContactsApplications.h"
#include "database/ConnectionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Prepare();
  fuzz::WriteInput(data, size);
  const QString path = fuzz::InputNativePath();
  try {
    ConnectionFile::Load(path);
  } catch (const ConnectionFileError&) {
  }
  try {
    ContactsApplications::Load(path);
  } catch (const ContactsApplicationsError&) {
  }
  return 0;
}
