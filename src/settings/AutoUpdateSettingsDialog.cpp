#include "settings/AutoUpdateSettingsDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Globals.h"
#include "common/SettingKeys.h"
#include "widgets/DialogButtons.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"
#include "widgets/SettingBinding.h"
#include "widgets/TimePicker.h"
#include "widgets/WindowPlacement.h"

AutoUpdateSettingsDialog::AutoUpdateSettingsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Auto Update Settings"));
  auto* fields = new QWidget(this);
  chkAutoUpdateEnabled = NewNamed<QCheckBox>(
      "chkAutoUpdateEnabled",
      QStringLiteral("Automatically update Ringlark when new versions are released"), fields);
  edtAutoUpdateTime = NewNamed<TimePicker>("edtAutoUpdateTime", fields);
  chkActivityLogs = NewNamed<QCheckBox>("chkActivityLogs", QStringLiteral("Activity Logs"), fields);

  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(new QLabel(QStringLiteral("Check at "), fields));
  timeRow->addWidget(edtAutoUpdateTime);
  timeRow->addWidget(new QLabel(QStringLiteral("every day"), fields));
  timeRow->addStretch();
  auto* column = new QVBoxLayout(fields);
  column->addWidget(chkAutoUpdateEnabled);
  column->addLayout(timeRow);
  column->addWidget(chkActivityLogs);
  column->addStretch();

  const DialogButtons buttons = NewDialogButtons(this);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(fields, 1);
  layout->addLayout(StackedButtons({buttons.btnOk, buttons.btnCancel, buttons.btnHelp}));
  connect(buttons.btnOk, &QPushButton::clicked, this,
          Reported(this, &AutoUpdateSettingsDialog::btnOkClick));
  connect(buttons.btnHelp, &QPushButton::clicked, this,
          Reported(this, &AutoUpdateSettingsDialog::btnHelpClick));
  setFixedSize(sizeHint());
  CentreOnMainWindow(this);
  LoadSettings();
}

// In the order they are written.
SettingBindings AutoUpdateSettingsDialog::Settings() {
  return {{keys::AutoUpdateActive, chkAutoUpdateEnabled},
          {keys::AutoUpdateTime, edtAutoUpdateTime},
          {keys::AutoUpdateActivityLogs, chkActivityLogs}};
}

void AutoUpdateSettingsDialog::LoadSettings() {
  LoadSettingsInto(Settings());
}

void AutoUpdateSettingsDialog::SaveSettings() {
  SaveSettingsFrom(Settings());
}

void AutoUpdateSettingsDialog::btnOkClick() {
  SaveSettings();
  accept();
}

void AutoUpdateSettingsDialog::btnHelpClick() {
  ShowHelpTopic(QStringLiteral("AutoUpdateSettings"));
}
