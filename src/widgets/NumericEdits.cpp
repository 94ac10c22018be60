#include "widgets/NumericEdits.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace {

// What may be typed: a sign or an opening parenthesis, digits and group separators, a closing
// parenthesis.
const QRegularExpression kTypedNumber(QStringLiteral("[-(]?[0-9,]*\\)?"));

// "1,234" and "(1,234)"; the C locale's separator, independent of the program's locale.
QString Separated(qint32 value) {
  QLocale locale = QLocale::c();
  locale.setNumberOptions({});
  const QString digits = locale.toString(qAbs(qint64(value)));
  return value < 0 ? u'(' + digits + u')' : digits;
}

}  // namespace

qint32 clampedWholeNumber(const QString& text, qint32 minimum, qint32 maximum) {
  QString digits = text.trimmed().remove(u',');
  bool negative = false;
  if (digits.startsWith(u'(')) {
    digits = digits.mid(1);
    if (digits.endsWith(u')')) digits.chop(1);
    negative = true;
  } else if (digits.startsWith(u'-')) {
    digits = digits.mid(1);
    negative = true;
  }
  static const QRegularExpression kDigits(QStringLiteral("^[0-9]+$"));
  qint64 value = 0;
  if (kDigits.match(digits).hasMatch()) {
    bool fits = false;
    const qint64 magnitude = digits.toLongLong(&fits);
    // Too many digits for any 64-bit number: beyond every bound in that direction.
    value = fits ? magnitude : std::numeric_limits<qint64>::max();
    if (negative) value = -value;
  }
  return qint32(std::clamp<qint64>(value, minimum, maximum));
}

NumericEdit::NumericEdit(QWidget* parent, qint32 minimum, qint32 maximum, Display display)
    : QLineEdit(parent), m_minimum(minimum), m_maximum(maximum), m_display(display) {
  setValidator(new QRegularExpressionValidator(kTypedNumber, this));
  setValue(qBound<qint32>(m_minimum, 0, m_maximum));
}

qint32 NumericEdit::value() const {
  return clampedWholeNumber(text(), m_minimum, m_maximum);
}

void NumericEdit::setValue(qint32 value) {
  value = qBound(m_minimum, value, m_maximum);
  setText(m_display == Display::Separated ? Separated(value) : QString::number(value));
}

void NumericEdit::focusOutEvent(QFocusEvent* event) {
  setValue(value());
  QLineEdit::focusOutEvent(event);
}

SpinEdit::SpinEdit(QWidget* parent, int minimum, int maximum, Typing typing) : QSpinBox(parent) {
  setRange(minimum, maximum);  // QSpinBox clamps every value put into it
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  // Only the edit refuses keys: the spin box itself still steps on arrows, pages and the wheel.
  lineEdit()->setReadOnly(typing == Typing::Refused);
}

int SpinEdit::committedValue() {
  interpretText();
  return value();
}

QValidator::State SpinEdit::validate(QString& input, int&) const {
  static const QRegularExpression kWhole(QStringLiteral("^-?[0-9]*$"));
  if (!kWhole.match(input).hasMatch()) return QValidator::Invalid;
  bool ok = false;
  const int number = input.toInt(&ok);
  return ok && number >= minimum() && number <= maximum() ? QValidator::Acceptable
                                                          : QValidator::Intermediate;
}

void SpinEdit::fixup(QString& input) const {
  input = QString::number(clampedWholeNumber(input, minimum(), maximum()));
}
