// Reading a message template from any bytes. Beyond crashes: a template read from a file with a
// byte-order mark, written and read again, holds the same text.
#include "FuzzSupport.h"
#include "common/CommonMethods.h"
#include "courierbay/TemplateFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Prepare();
  const QString path = fuzz::WriteInput(data, size);
  const TemplateText read = ReadTemplateFile(path);
  if (!read.Encoding) return 0;
  WriteTemplateFile(path, read);
  if (ReadTemplateFile(path).Text != read.Text) fuzz::Broken("a template changed on its way back");
  return 0;
}
