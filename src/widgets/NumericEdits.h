#pragma once
// Fields that hold whole numbers. Any whole number may be typed; when the field is left its text
// becomes the number brought into the field's range (text that is not a number counts as 0).
// A spin field may refuse typing altogether.
#include <QLineEdit>
#include <QSpinBox>
#include <QString>
#include <QtGlobal>
#include <limits>

// The whole number of a field's text, brought into [minimum, maximum]. Group separators are
// ignored and "(n)" means -n; text that is not a whole number counts as 0.
qint32 clampedWholeNumber(const QString& text, qint32 minimum, qint32 maximum);

// A numeric edit: no arrows, shown plain ("-1234") or with group separators and negative values
// in parentheses ("(1,234)").
class NumericEdit : public QLineEdit {
 public:
  enum class Display { Plain, Separated };

  explicit NumericEdit(QWidget* parent, qint32 minimum = std::numeric_limits<qint32>::min(),
                       qint32 maximum = std::numeric_limits<qint32>::max(),
                       Display display = Display::Plain);

  // The number the text stands for, whether or not the field has been left yet.
  qint32 value() const;
  void setValue(qint32 value);

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  qint32 m_minimum;
  qint32 m_maximum;
  Display m_display;
};

// A spin field: arrows, Up and Down and the wheel step by one inside the range, Page Up and Page
// Down by ten. Where typing is allowed, a typed number outside the range is accepted while typing
// and brought into range when the field is left; otherwise only the steps change the value.
class SpinEdit : public QSpinBox {
 public:
  enum class Typing { Allowed, Refused };

  SpinEdit(QWidget* parent, int minimum, int maximum, Typing typing = Typing::Allowed);

  // The typed text is taken first, as leaving the field would.
  int committedValue();

  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;
};
