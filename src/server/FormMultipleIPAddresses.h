#pragma once
// The chooser of the server's address when the computer has several.
#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QScrollArea;

class TfrmMultipleIPAddresses : public QDialog {
  Q_OBJECT
 public:
  // Lists the addresses in order, the first selected.
  explicit TfrmMultipleIPAddresses(const QStringList& addresses, QWidget* parent = nullptr);
  // The selected item's text, whatever closed the window.
  QString SelectedAddress() const;

 private:
  void FitToChoices(QScrollArea* list);

  QGroupBox* grpIPAddresses;
  QButtonGroup* FButtons;
};
