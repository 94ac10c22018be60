#include "widgets/Mnemonics.h"

#include <QAbstractButton>
#include <QHash>
#include <functional>

// Each button takes the earliest free letter of its caption; without one, a letter an earlier
// button holds is taken over when that button can move to another of its own letters (a
// matching), so that a caption whose letters are all common ("Sessions", "Ports") still gets one.
void giveMnemonics(const QList<QAbstractButton*>& buttons, QSet<QChar>& taken) {
  QList<QAbstractButton*> open;
  for (QAbstractButton* button : buttons)
    if (!button->text().contains(u'&')) open << button;
  QHash<QChar, int> holder;  // letter -> index in open
  auto usable = [&](QChar letter) { return letter.isLetterOrNumber() && !taken.contains(letter); };
  std::function<bool(int, QSet<QChar>&)> place = [&](int index, QSet<QChar>& tried) {
    for (const QChar c : open[index]->text()) {  // a free letter first
      const QChar letter = c.toUpper();
      if (usable(letter) && !holder.contains(letter)) {
        holder[letter] = index;
        return true;
      }
    }
    for (const QChar c : open[index]->text()) {
      const QChar letter = c.toUpper();
      if (!usable(letter) || tried.contains(letter)) continue;
      tried.insert(letter);
      if (!holder.contains(letter) || place(holder[letter], tried)) {
        holder[letter] = index;
        return true;
      }
    }
    return false;
  };
  for (int index = 0; index < open.size(); ++index) {
    QSet<QChar> tried;
    place(index, tried);
  }
  for (auto it = holder.cbegin(); it != holder.cend(); ++it) {
    QAbstractButton* button = open[it.value()];
    QString caption = button->text();
    for (qsizetype i = 0; i < caption.size(); ++i)
      if (caption[i].toUpper() == it.key()) {
        button->setText(caption.insert(i, u'&'));
        break;
      }
    taken.insert(it.key());
  }
}
