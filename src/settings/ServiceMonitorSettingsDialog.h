#pragma once
// The Service Monitor's settings: which services it restarts every day and when, which services
// it watches, and its activity log. They live in the server's settings file.
#include <vector>

#include "widgets/SettingsDialog.h"

class QCheckBox;
class QGroupBox;
class TimePicker;

class ServiceMonitorSettingsDialog : public SettingsDialog {
  Q_OBJECT

 public:
  explicit ServiceMonitorSettingsDialog(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QGroupBox* newForceRestartGroup();
  QGroupBox* newMonitorGroup();
  void onActivated();
  SettingBindings settings() override;

  TimePicker* m_restartTimePicker = nullptr;
  std::vector<QCheckBox*> m_forceChecks;    // chkForceAutoUpdate ... chkForceSkyloft
  std::vector<QCheckBox*> m_monitorChecks;  // chkMonitorAutoUpdate ... chkMonitorSkyloft
  QCheckBox* m_activityLogCheckBox = nullptr;
  bool m_loaded = false;
};
