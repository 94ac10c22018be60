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
  SettingBindings settings();
  void loadSettings();
  void saveSettings();
  void saveAndClose();
  void showHelp();

  QGroupBox* m_notificationMethodGroup = nullptr;
  QButtonGroup* m_methods = nullptr;  // the stored number is the item's index; -1: none
};
