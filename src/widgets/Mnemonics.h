#pragma once
// Keyboard mnemonics given to captions as Windows programs have them: each button of a group
// gets a letter of its caption (the earliest it can) that no other button of the group has.
#include <QList>
#include <QSet>

class QAbstractButton;

// Marks the letter in each caption ("&Start", "S&top"); taken holds the letters (upper case)
// already used where the buttons are shown, and gets those given here.
void giveMnemonics(const QList<QAbstractButton*>& buttons, QSet<QChar>& taken);
