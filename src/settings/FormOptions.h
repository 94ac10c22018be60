#pragma once
// The Options dialog: how many days the Ringlark 5 Server keeps its logs and its snapshots, and
// whether closing the main window keeps the program in the notification area.
#include <QDialog>

#include "widgets/SettingBinding.h"

class QCheckBox;
class TSpinEdit;

class TfrmOptions : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmOptions(QWidget* parent = nullptr);

 private:
  TSettingBindings Settings();
  void LoadSettings();
  void SaveSettings();
  void btnOkClick();
  void btnHelpClick();

  TSpinEdit* edtLogRetentionDays = nullptr;
  TSpinEdit* edtSnapshotRetention = nullptr;
  QCheckBox* chkKeepRunningInNotificationArea = nullptr;  // the control center's own option
};
