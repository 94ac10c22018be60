#pragma once
// A time-of-day picker in the long time format of the Windows user's locale, the form in which
// the settings files keep times.
#include <QTimeEdit>

class TimePicker : public QTimeEdit {
  Q_OBJECT  // its class name chooses its accessible interface
      public : explicit TimePicker(QWidget* parent);

 protected:
  // Typing a time as it is written gives that time: a separator typed where the picker already
  // moved on by itself is skipped, and "A"/"P" in any part choose AM/PM.
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool chooseDesignator(QChar typed);

  bool m_movedOnByItself = false;
};
