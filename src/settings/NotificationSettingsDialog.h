#pragma once
// The Notification Service's settings: how it reaches the workstations (broadcast, or each
// workstation's IP address).
#include "widgets/SettingsDialog.h"

class QButtonGroup;
class QGroupBox;

class NotificationSettingsDialog : public SettingsDialog {
  Q_OBJECT

 public:
  explicit NotificationSettingsDialog(QWidget* parent = nullptr);

 private:
  SettingBindings settings() override;

  QGroupBox* m_notificationMethodGroup = nullptr;
  QButtonGroup* m_methods = nullptr;  // the stored number is the item's index; -1: none
};
