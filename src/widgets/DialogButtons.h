#pragma once
// The OK, Cancel and Help buttons of a settings dialog. OK is the default button; Cancel (and
// Esc) closes without saving. The dialog connects OK and Help to its own handlers.
#include <initializer_list>

class QDialog;
class QPushButton;
class QVBoxLayout;
class QWidget;

class DialogButtons {
 public:
  explicit DialogButtons(QDialog* dialog);

  QPushButton* ok() const { return m_ok; }
  QPushButton* cancel() const { return m_cancel; }
  QPushButton* help() const { return m_help; }

  // OK, Cancel and Help stacked top to bottom (a dialog's own button between Cancel and Help),
  // the rest of the column left empty; Tab visits them in that order.
  QVBoxLayout* column(QPushButton* extra = nullptr) const;

 private:
  QPushButton* m_ok;
  QPushButton* m_cancel;
  QPushButton* m_help;
};

// Tab visits the widgets in the order given (Qt's own order is the order of creation).
void chainTabOrder(std::initializer_list<QWidget*> widgets);
