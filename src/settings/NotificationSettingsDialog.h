#pragma once
// The Notification Service's settings: how it reaches the workstations (broadcast, or each
// workstation's IP address).
#include <QDialog>

#include "widgets/SettingBinding.h"

class QButtonGroup;
class QGroupBox;

class NotificationSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit NotificationSettingsDialog(QWidget* parent = nullptr);

 private:
  SettingBindings Settings();
  void LoadSettings();
  void SaveSettings();
  void btnOkClick();
  void btnHelpClick();

  QGroupBox* rgNotificationMethod = nullptr;
  QButtonGroup* m_methods = nullptr;  // the stored number is the item's index; -1: none
};
