#pragma once
// The Options dialog: how many days the Ringlark 5 Server keeps its logs and its snapshots, and
// whether closing the main window keeps the program in the notification area.
#include <QDialog>

#include "widgets/SettingBinding.h"

class QCheckBox;
class SpinEdit;

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit OptionsDialog(QWidget* parent = nullptr);

 private:
  SettingBindings Settings();
  void LoadSettings();
  void SaveSettings();
  void btnOkClick();
  void btnHelpClick();

  SpinEdit* edtLogRetentionDays = nullptr;
  SpinEdit* edtSnapshotRetention = nullptr;
  QCheckBox* chkKeepRunningInNotificationArea = nullptr;  // the control center's own option
};
