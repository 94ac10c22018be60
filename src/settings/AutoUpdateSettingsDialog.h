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
  SettingBindings Settings();
  void LoadSettings();
  void SaveSettings();
  void btnOkClick();
  void btnHelpClick();

  QCheckBox* chkAutoUpdateEnabled = nullptr;
  TimePicker* edtAutoUpdateTime = nullptr;
  QCheckBox* chkActivityLogs = nullptr;
};
