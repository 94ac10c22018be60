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
  SettingBindings settings();
  void loadSettings();
  void saveSettings();
  void saveAndClose();
  void showHelp();

  SpinEdit* m_logRetentionDaysEdit = nullptr;
  SpinEdit* m_snapshotRetentionEdit = nullptr;
  QCheckBox* m_keepRunningInNotificationAreaCheckBox = nullptr;  // the control center's own option
};
