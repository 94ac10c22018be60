#pragma once
// The AutoUpdate service's settings: whether it updates automatically, when it checks each day,
// and whether it keeps activity logs.
#include <QDialog>

#include "widgets/SettingBinding.h"

class QCheckBox;
class TTimePicker;

class TfrmAutoUpdateSettings : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmAutoUpdateSettings(QWidget* parent = nullptr);

 private:
  TSettingBindings Settings();
  void LoadSettings();
  void SaveSettings();
  void btnOkClick();
  void btnHelpClick();

  QCheckBox* chkAutoUpdateEnabled = nullptr;
  TTimePicker* edtAutoUpdateTime = nullptr;
  QCheckBox* chkActivityLogs = nullptr;
};
