#pragma once
// The Notification Service's settings: how it reaches the workstations (broadcast, or each
// workstation's IP address).
#include <QDialog>

class QButtonGroup;
class QGroupBox;

class TfrmNotificationSettings : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmNotificationSettings(QWidget* parent = nullptr);

 private:
  void LoadSettings();
  void SaveSettings();
  void btnOkClick();
  void btnHelpClick();
  // The chosen item's index, -1 when none is chosen.
  int ItemIndex() const;
  void SetItemIndex(int index);

  QGroupBox* rgNotificationMethod = nullptr;
  QButtonGroup* FMethods = nullptr;
};
