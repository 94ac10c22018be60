#include "settings/AutoUpdateSettingsDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "settingsfiles/SettingKeys.h"
#include "widgets/NamedWidget.h"
#include "widgets/TimePicker.h"

AutoUpdateSettingsDialog::AutoUpdateSettingsDialog(QWidget* parent)
    : SettingsDialog(QStringLiteral("Auto Update Settings"), QStringLiteral("AutoUpdateSettings"),
                     parent) {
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
  setFields(fields);
  loadSettings();
}

// In the order they are written.
SettingBindings AutoUpdateSettingsDialog::settings() {
  return {{keys::autoUpdateActive, m_autoUpdateEnabledCheckBox},
          {keys::autoUpdateTime, m_autoUpdateTimePicker},
          {keys::autoUpdateActivityLogs, m_activityLogsCheckBox}};
}
