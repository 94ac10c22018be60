#pragma once
// The chooser of the server's address when the computer has several.
#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QScrollArea;

class MultipleIPAddressesDialog : public QDialog {
  Q_OBJECT
 public:
  // Lists the addresses in order; the current one is selected when listed, else the first. The
  // selected choice has the focus, so the arrow keys move it and Enter takes it.
  explicit MultipleIPAddressesDialog(const QStringList& addresses, const QString& current = {},
                                     QWidget* parent = nullptr);
  // The selected item's text, whatever closed the window.
  QString selectedAddress() const;

 private:
  void fitToChoices(QScrollArea* list);
  void selectCurrent(const QString& current, QScrollArea* list);

  QGroupBox* m_ipAddressesGroup;
  QButtonGroup* m_buttons;
};
