#pragma once
// The Options dialog: how many days the Ringlark 5 Server keeps its logs and its snapshots, and
// whether closing the main window keeps the program in the notification area.
#include "widgets/SettingsDialog.h"

class QCheckBox;
class SpinEdit;

class OptionsDialog : public SettingsDialog {
  Q_OBJECT

 public:
  explicit OptionsDialog(QWidget* parent = nullptr);

 private:
  SettingBindings settings() override;

  SpinEdit* m_logRetentionDaysEdit = nullptr;
  SpinEdit* m_snapshotRetentionEdit = nullptr;
  QCheckBox* m_keepRunningInNotificationAreaCheckBox = nullptr;  // the control center's own option
};
