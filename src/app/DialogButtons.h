#pragma once
// The OK, Cancel and Help buttons of a settings dialog. OK is the default button; Cancel (and
// Esc) closes without saving. The dialog connects OK and Help to its own handlers.
#include <initializer_list>

class QDialog;
class QPushButton;
class QVBoxLayout;

struct TDialogButtons {
  QPushButton* btnOk;
  QPushButton* btnCancel;
  QPushButton* btnHelp;
};

TDialogButtons NewDialogButtons(QDialog* dialog);

// The buttons stacked top to bottom, the rest of the column left empty.
QVBoxLayout* StackedButtons(std::initializer_list<QPushButton*> buttons);
