#include "widgets/TimePicker.h"

#include "common/LocaleTime.h"
#include "common/WideText.h"
#include "platform/WindowsHost.h"

TTimePicker::TTimePicker(QWidget* parent) : QTimeEdit(parent) {
  // The C locale gives the AM/PM designators the settings files are written with.
  setLocale(QLocale::c());
  setDisplayFormat(QtTimeFormat(qtext(platform::host().longTimeFormat())));
}
