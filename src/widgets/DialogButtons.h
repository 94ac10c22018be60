#pragma once
// The OK, Cancel and Help buttons of a settings dialog. OK is the default button; Cancel (and
// Esc) closes without saving. The dialog connects OK and Help to its own handlers.
#include <initializer_list>

class QDialog;
class QPushButton;
class QVBoxLayout;
class QWidget;

struct DialogButtons {
  QPushButton* btnOk;
  QPushButton* btnCancel;
  QPushButton* btnHelp;
};

DialogButtons NewDialogButtons(QDialog* dialog);

// The buttons stacked top to bottom, the rest of the column left empty; Tab visits them in
// that order.
QVBoxLayout* StackedButtons(std::initializer_list<QPushButton*> buttons);

// Tab visits the widgets in the order given (Qt's own order is the order of creation).
void SetTabOrder(std::initializer_list<QWidget*> widgets);
