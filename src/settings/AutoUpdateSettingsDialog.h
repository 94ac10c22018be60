#pragma once
// The AutoUpdate service's settings: whether it updates automatically, when it checks each day,
// and whether it keeps activity logs.
#include "widgets/SettingsDialog.h"

class QCheckBox;
class TimePicker;

class AutoUpdateSettingsDialog : public SettingsDialog {
  Q_OBJECT

 public:
  explicit AutoUpdateSettingsDialog(QWidget* parent = nullptr);

 private:
  SettingBindings settings() override;

  QCheckBox* m_autoUpdateEnabledCheckBox = nullptr;
  TimePicker* m_autoUpdateTimePicker = nullptr;
  QCheckBox* m_activityLogsCheckBox = nullptr;
};
