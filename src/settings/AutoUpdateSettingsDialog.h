#pragma once
// The AutoUpdate service's settings: whether it updates automatically, when it checks each day,
// and whether it keeps activity logs.
#include <QDialog>

#include "widgets/SettingBinding.h"

class QCheckBox;
class TimePicker;

class AutoUpdateSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AutoUpdateSettingsDialog(QWidget* parent = nullptr);

 private:
  SettingBindings settings();
  void loadSettings();
  void saveSettings();
  void saveAndClose();
  void showHelp();

  QCheckBox* m_autoUpdateEnabledCheckBox = nullptr;
  TimePicker* m_autoUpdateTimePicker = nullptr;
  QCheckBox* m_activityLogsCheckBox = nullptr;
};
