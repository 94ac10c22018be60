#pragma once
// The Service Monitor's settings: which services it restarts every day and when, which services
// it watches, and its activity log. They live in the server's settings file.
#include <QDialog>
#include <vector>

#include "widgets/SettingBinding.h"

class QCheckBox;
class QGroupBox;
class TTimePicker;

class TfrmServiceMonitorSettings : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmServiceMonitorSettings(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QGroupBox* NewForceRestartGroup();
  QGroupBox* NewMonitorGroup();
  void FormActivate();
  TSettingBindings Settings();
  void LoadSettings();
  void SaveSettings();
  void btnOkClick();
  void btnHelpClick();

  TTimePicker* edtRestartTime = nullptr;
  std::vector<QCheckBox*> FForceChecks;    // chkForceAutoUpdate ... chkForceSkyloft
  std::vector<QCheckBox*> FMonitorChecks;  // chkMonitorAutoUpdate ... chkMonitorSkyloft
  QCheckBox* chkActivityLog = nullptr;
  bool FLoaded = false;
};
