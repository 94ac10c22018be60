// The dashboard by keyboard, in Windows' way: Enter presses the focused button, each button has
// a mnemonic, F1 opens the page's help and F5 checks the services at once.
#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>

#include "app/MainWindow.h"
#include "widgets/Mnemonics.h"
#include "widgets/Reported.h"

namespace {
QList<QAbstractButton*> buttonsOf(const QWidget* parent) {
  QList<QAbstractButton*> buttons;
  for (QPushButton* button : parent->findChildren<QPushButton*>()) buttons << button;
  return buttons;
}
}  // namespace

// The right column is beside every page: its letters are taken on each page first.
void MainWindow::buildKeyboard(const QWidget* rightColumn) {
  QSet<QChar> beside;
  giveMnemonics(buttonsOf(rightColumn), beside);
  for (int page = 0; page < m_pages->count(); ++page) {
    QSet<QChar> taken = beside;
    giveMnemonics(buttonsOf(m_pages->widget(page)), taken);
  }
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
          reported(this, &MainWindow::showHelpForPage));
  connect(new QShortcut(QKeySequence::Refresh, this), &QShortcut::activated, this,
          reported(this, &MainWindow::pollServices));
}

// A button of a window that is no dialog ignores Enter; Windows presses the focused one.
void MainWindow::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  auto* button = qobject_cast<QAbstractButton*>(focusWidget());
  if (enter && event->modifiers() == Qt::NoModifier && button && isAncestorOf(button) &&
      button->isEnabled()) {
    button->click();
    return;
  }
  QWidget::keyPressEvent(event);
}
