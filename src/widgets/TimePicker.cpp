#include "widgets/TimePicker.h"

#include <QAccessibleWidget>
#include <QKeyEvent>

#include "platform/WindowsHost.h"
#include "system/LocaleTime.h"
#include "system/WideText.h"

namespace {

// The one character typed without a command modifier, if any.
QChar typedCharacter(const QKeyEvent* event) {
  const Qt::KeyboardModifiers command = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  if (event->modifiers() & command || event->text().size() != 1) return {};
  const QChar typed = event->text().front();
  return typed.isPrint() ? typed : QChar();
}

// A modifier's own press (Shift before ":" or a capital, AltGr, Caps Lock): it types nothing and
// moves nothing, so what the picker did before it still stands.
bool isModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return true;
    default:
      return false;
  }
}

// What a screen reader reads of the picker: its name and the time as shown. A spin box's value
// is a number, which a time has not (Qt's reads 0 for every time), so the picker offers none.
class TimePickerAccessible : public QAccessibleWidget {
 public:
  explicit TimePickerAccessible(QWidget* picker)
      : QAccessibleWidget(picker, QAccessible::SpinBox) {}
  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Value) return static_cast<const TimePicker*>(widget())->text();
    return QAccessibleWidget::text(which);
  }
};

QAccessibleInterface* timePickerAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String("TimePicker") || !object->isWidgetType()) return nullptr;
  return new TimePickerAccessible(static_cast<QWidget*>(object));
}

}  // namespace

TimePicker::TimePicker(QWidget* parent) : QTimeEdit(parent) {
  static const bool installed = (QAccessible::installFactory(timePickerAccessible), true);
  (void)installed;
  // The C locale gives the AM/PM designators the settings files are written with.
  setLocale(QLocale::c());
  setDisplayFormat(qtTimeFormat(qtext(platform::host().longTimeFormat())));
}

void TimePicker::keyPressEvent(QKeyEvent* event) {
  if (isModifierKey(event->key())) {
    QTimeEdit::keyPressEvent(event);
    return;
  }
  const QChar typed = typedCharacter(event);
  const bool separator = !typed.isNull() && !typed.isLetterOrNumber();
  if (separator && m_movedOnByItself) {
    m_movedOnByItself = false;
    return;
  }
  if (typed.isLetter() && chooseDesignator(typed)) return;
  const int section = currentSectionIndex();
  QTimeEdit::keyPressEvent(event);
  m_movedOnByItself = typed.isDigit() && currentSectionIndex() != section;
}

// A click chooses the part to type in: nothing moved on by itself.
void TimePicker::mousePressEvent(QMouseEvent* event) {
  m_movedOnByItself = false;
  QTimeEdit::mousePressEvent(event);
}

// A letter picks the designator it begins; the rest of a designator's letters are swallowed.
bool TimePicker::chooseDesignator(QChar typed) {
  if (!(displayedSections() & AmPmSection)) return false;
  m_movedOnByItself = false;
  const QChar letter = typed.toUpper();
  if (letter == QLatin1Char('A') || letter == QLatin1Char('P')) {
    const bool pm = letter == QLatin1Char('P');
    const int hour = time().hour();
    if ((hour >= 12) != pm) setTime(time().addSecs((pm ? 12 : -12) * 3600));
    setCurrentSection(AmPmSection);
  }
  return true;
}
