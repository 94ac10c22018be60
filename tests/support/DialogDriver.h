#pragma once
// Driving a dialog in a window test as a user does: shown and active, buttons clicked, fields
// tabbed into, typed into and left.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <QtTest>

#include "support/NamedChild.h"

// Active, so that the focus moves as it does for a user.
inline bool showActive(QWidget& window) {
  window.show();
  QCoreApplication::processEvents();  // what the window does once on screen, boxes included
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

// Check boxes and radio buttons answer to their box and caption only, not to the empty rest of
// their width: they are clicked on their box.
inline void clickButton(QAbstractButton* button) {
  const bool choice = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
  QTest::mouseClick(button, Qt::LeftButton, {},
                    choice ? QPoint(8, button->height() / 2) : button->rect().center());
}

inline void clickControl(QObject& parent, const QString& name) {
  clickButton(child<QAbstractButton>(parent, name));
}

// Tabbing into a field selects its text (a time field: its first part); leaving it by tabbing
// on lets the field bring what was typed into its form.
inline void leaveField(QWidget* field) {
  QWidget* next = field->nextInFocusChain();
  while (next != field && (field->isAncestorOf(next) || !next->isVisible() || !next->isEnabled() ||
                           !(next->focusPolicy() & Qt::TabFocus)))
    next = next->nextInFocusChain();
  next->setFocus(Qt::TabFocusReason);
  if (field->hasFocus()) qFatal("could not leave %s", qPrintable(field->objectName()));
}

inline void typeAndLeave(QWidget* field, const QString& text) {
  field->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(field, text);
  leaveField(field);
}

// The key events a US keyboard sends: a character on a shifted key comes between a press and
// a release of Shift, each an event of its own, as the window system delivers them.
inline void typeOnKeyboardAndLeave(QWidget* field, const QString& text) {
  field->setFocus(Qt::TabFocusReason);
  for (const QChar c : text) {
    const char key = c.toLatin1();
    const bool shifted = c.isUpper() || QByteArray("~!@#$%^&*()_+{}|:\"<>?").contains(key);
    if (shifted) QTest::keyPress(field, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyClick(field, key, shifted ? Qt::ShiftModifier : Qt::NoModifier);
    if (shifted) QTest::keyRelease(field, Qt::Key_Shift, Qt::NoModifier);
  }
  leaveField(field);
}
