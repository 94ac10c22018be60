// Reading a time of day as a settings file or a user may write it. Beyond crashes: a time read
// and written in the locale's picture reads back as the same time.
#include <QString>
#include <QTime>

#include "FuzzSupport.h"
#include "system/LocaleTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::prepare();
  const QTime time = parseLongTime(QString::fromUtf8(fuzz::bytes(data, size)));
  if (time.isValid() && parseLongTime(formatLongTime(time)) != time)
    fuzz::broken("a time read back differently");
  return 0;
}
