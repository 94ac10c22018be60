#pragma once
// A time-of-day picker in the long time format of the Windows user's locale, the form in which
// the settings files keep times.
#include <QTimeEdit>

class TTimePicker : public QTimeEdit {
 public:
  explicit TTimePicker(QWidget* parent);
};
