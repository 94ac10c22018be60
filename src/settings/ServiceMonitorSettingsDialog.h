#pragma once
// The Service Monitor's settings: which services it restarts every day and when, which services
// it watches, and its activity log. They live in the server's settings file.
#include <QDialog>
#include <vector>

#include "widgets/SettingBinding.h"

class QCheckBox;
class QGroupBox;
class TimePicker;

class ServiceMonitorSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ServiceMonitorSettingsDialog(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QGroupBox* newForceRestartGroup();
  QGroupBox* newMonitorGroup();
  void onActivated();
  SettingBindings settings();
  void loadSettings();
  void saveSettings();
  void saveAndClose();
  void showHelp();

  TimePicker* m_restartTimePicker = nullptr;
  std::vector<QCheckBox*> m_forceChecks;    // chkForceAutoUpdate ... chkForceSkyloft
  std::vector<QCheckBox*> m_monitorChecks;  // chkMonitorAutoUpdate ... chkMonitorSkyloft
  QCheckBox* m_activityLogCheckBox = nullptr;
  bool m_loaded = false;
};
