#include "settings/AutoUpdateSettingsDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settingsfiles/SettingKeys.h"
#include "system/HelpTopic.h"
#include "widgets/DialogButtons.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"
#include "widgets/SettingBinding.h"
#include "widgets/TimePicker.h"

AutoUpdateSettingsDialog::AutoUpdateSettingsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Auto Update Settings"));
  auto* fields = new QWidget(this);
  m_autoUpdateEnabledCheckBox = newNamed<QCheckBox>(
      "chkAutoUpdateEnabled",
      QStringLiteral("Automatically update Ringlark when new versions are released"), fields);
  m_autoUpdateTimePicker = newNamed<TimePicker>("edtAutoUpdateTime", fields);
  m_activityLogsCheckBox =
      newNamed<QCheckBox>("chkActivityLogs", QStringLiteral("Activity Logs"), fields);

  auto* timeRow = new QHBoxLayout;
  auto* atLabel = new QLabel(QStringLiteral("Check at "), fields);
  atLabel->setBuddy(m_autoUpdateTimePicker);  // what a screen reader names the picker by
  m_autoUpdateTimePicker->setAccessibleName(QStringLiteral("Check at, every day"));
  timeRow->addWidget(atLabel);
  timeRow->addWidget(m_autoUpdateTimePicker);
  timeRow->addWidget(new QLabel(QStringLiteral("every day"), fields));
  timeRow->addStretch();
  auto* column = new QVBoxLayout(fields);
  column->addWidget(m_autoUpdateEnabledCheckBox);
  column->addLayout(timeRow);
  column->addWidget(m_activityLogsCheckBox);
  column->addStretch();

  const DialogButtons buttons = newDialogButtons(this);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(fields, 1);
  layout->addLayout(
      stackedButtons({buttons.m_okButton, buttons.m_cancelButton, buttons.m_helpButton}));
  connect(buttons.m_okButton, &QPushButton::clicked, this,
          reported(this, &AutoUpdateSettingsDialog::saveAndClose));
  connect(buttons.m_helpButton, &QPushButton::clicked, this,
          reported(this, &AutoUpdateSettingsDialog::showHelp));
  setFixedSize(sizeHint());
  loadSettings();
}

// In the order they are written.
SettingBindings AutoUpdateSettingsDialog::settings() {
  return {{keys::AutoUpdateActive, m_autoUpdateEnabledCheckBox},
          {keys::AutoUpdateTime, m_autoUpdateTimePicker},
          {keys::AutoUpdateActivityLogs, m_activityLogsCheckBox}};
}

void AutoUpdateSettingsDialog::loadSettings() {
  loadSettingsInto(settings());
}

void AutoUpdateSettingsDialog::saveSettings() {
  saveSettingsFrom(settings());
}

void AutoUpdateSettingsDialog::saveAndClose() {
  saveSettings();
  accept();
}

void AutoUpdateSettingsDialog::showHelp() {
  showHelpTopic(QStringLiteral("AutoUpdateSettings"));
}
