// Reading a message template from any bytes. Beyond crashes: a template read from a file with a
// byte-order mark, written and read again, holds the same text.
#include "FuzzSupport.h"
#include "courierbay/TemplateFile.h"
#include "system/SystemRoutines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::prepare();
  const QString path = fuzz::writeInput(data, size);
  const TemplateText read = readTemplateFile(path);
  if (!read.encoding) return 0;
  writeTemplateFile(path, read);
  if (readTemplateFile(path).text != read.text) fuzz::broken("a template changed on its way back");
  return 0;
}
