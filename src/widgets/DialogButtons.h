#pragma once
// The OK, Cancel and Help buttons of a settings dialog. OK is the default button; Cancel (and
// Esc) closes without saving. The dialog connects OK and Help to its own handlers.
#include <initializer_list>

class QDialog;
class QPushButton;
class QVBoxLayout;
class QWidget;

struct DialogButtons {
  QPushButton* m_okButton;
  QPushButton* m_cancelButton;
  QPushButton* m_helpButton;
};

DialogButtons newDialogButtons(QDialog* dialog);

// The buttons stacked top to bottom, the rest of the column left empty; Tab visits them in
// that order.
QVBoxLayout* stackedButtons(std::initializer_list<QPushButton*> buttons);

// Tab visits the widgets in the order given (Qt's own order is the order of creation).
void chainTabOrder(std::initializer_list<QWidget*> widgets);
