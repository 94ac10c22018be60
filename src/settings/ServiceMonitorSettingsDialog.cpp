#include "settings/ServiceMonitorSettingsDialog.h"

#include <QCheckBox>
#include <QGroupBox>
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

namespace {

// One service's check box in a group. A disabled box is still loaded and saved, so a value set
// in the file by other means is carried through unchanged.
struct ServiceCheck {
  const char* name;
  const char* caption;
  SettingRow keys::ServiceSwitches::*serviceSwitch;  // the service's row in either section
  bool enabled;
};

using keys::ServiceSwitches;

const ServiceCheck kForceChecks[] = {
    {"chkForceAutoUpdate", "AutoUpdate service", &ServiceSwitches::autoUpdate, true},
    {"chkForceCourierbay", "Courierbay service", &ServiceSwitches::courierbay, true},
    {"chkForceNotificationService", "Notification service", &ServiceSwitches::notificationService,
     true},
    {"chkForceRinglarkServer", "Ringlark 5 Server service", &ServiceSwitches::ringlarkServer, true},
    {"chkForceSkyloft", "Skyloft service", &ServiceSwitches::skyloft, false},
};

const ServiceCheck kMonitorChecks[] = {
    {"chkMonitorAutoUpdate", "AutoUpdate service", &ServiceSwitches::autoUpdate, true},
    {"chkMonitorCourierbay", "Courierbay service", &ServiceSwitches::courierbay, false},
    {"chkMonitorNotificationService", "Notification service", &ServiceSwitches::notificationService,
     true},
    {"chkMonitorRinglarkServer", "Ringlark 5 Server service", &ServiceSwitches::ringlarkServer,
     true},
    {"chkMonitorSkyloft", "Skyloft service", &ServiceSwitches::skyloft, false},
};

template <std::size_t N>
std::vector<QCheckBox*> addServiceChecks(const ServiceCheck (&rows)[N], QGroupBox* group,
                                         QVBoxLayout* column) {
  std::vector<QCheckBox*> checks;
  for (const ServiceCheck& row : rows) {
    auto* check = newNamed<QCheckBox>(row.name, QString::fromLatin1(row.caption), group);
    check->setEnabled(row.enabled);
    column->addWidget(check);
    checks.push_back(check);
  }
  return checks;
}

template <std::size_t N>
void bindChecks(SettingBindings& bindings, const ServiceSwitches& section,
                const ServiceCheck (&rows)[N], const std::vector<QCheckBox*>& checks) {
  for (std::size_t i = 0; i < N; ++i)
    bindings.emplace_back(section.*rows[i].serviceSwitch, checks[i]);
}

QLabel* newWrappedLabel(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

ServiceMonitorSettingsDialog::ServiceMonitorSettingsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Service Monitor Settings"));
  auto* fields = new QVBoxLayout;
  fields->addWidget(newForceRestartGroup());
  fields->addWidget(newMonitorGroup());
  m_activityLogCheckBox =
      newNamed<QCheckBox>("chkActivityLog", QStringLiteral("Activity Log"), this);
  fields->addWidget(m_activityLogCheckBox);
  fields->addStretch();

  const DialogButtons buttons = newDialogButtons(this);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields, 1);
  layout->addLayout(
      stackedButtons({buttons.m_okButton, buttons.m_cancelButton, buttons.m_helpButton}));
  connect(buttons.m_okButton, &QPushButton::clicked, this,
          reported(this, &ServiceMonitorSettingsDialog::saveAndClose));
  connect(buttons.m_helpButton, &QPushButton::clicked, this,
          reported(this, &ServiceMonitorSettingsDialog::showHelp));
  setFixedSize(440, sizeHint().height());
}

QGroupBox* ServiceMonitorSettingsDialog::newForceRestartGroup() {
  auto* group = new QGroupBox(QStringLiteral("Force Restart"), this);
  auto* column = new QVBoxLayout(group);
  column->addWidget(
      newWrappedLabel("Restart the selected services each day at the specified time:", group));
  m_restartTimePicker = newNamed<TimePicker>("edtRestartTime", group);
  auto* timeRow = new QHBoxLayout;
  auto* timeLabel = new QLabel(QStringLiteral("Restart time:"), group);
  timeLabel->setBuddy(m_restartTimePicker);
  timeRow->addWidget(timeLabel);
  timeRow->addWidget(m_restartTimePicker);
  timeRow->addStretch();
  column->addLayout(timeRow);
  m_forceChecks = addServiceChecks(kForceChecks, group, column);
  return group;
}

QGroupBox* ServiceMonitorSettingsDialog::newMonitorGroup() {
  auto* group = new QGroupBox(QStringLiteral("Monitor Services"), this);
  auto* column = new QVBoxLayout(group);
  column->addWidget(newWrappedLabel(
      "Monitor the selected services and restart them if they have stopped or fail to respond.",
      group));
  m_monitorChecks = addServiceChecks(kMonitorChecks, group, column);
  return group;
}

// Loaded when first shown only: loading again on a later activation (returning from another
// program) would throw away what the user has changed so far.
void ServiceMonitorSettingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  onActivated();
}

void ServiceMonitorSettingsDialog::onActivated() {
  if (m_loaded) return;
  m_loaded = true;
  loadSettings();
}

// In the order they are written.
SettingBindings ServiceMonitorSettingsDialog::settings() {
  SettingBindings bindings;
  bindChecks(bindings, keys::ForcedRestart, kForceChecks, m_forceChecks);
  bindings.emplace_back(keys::RestartTime, m_restartTimePicker);
  bindChecks(bindings, keys::monitor, kMonitorChecks, m_monitorChecks);
  bindings.emplace_back(keys::MonitorActivityLogs, m_activityLogCheckBox);
  return bindings;
}

void ServiceMonitorSettingsDialog::loadSettings() {
  loadSettingsInto(settings());
}

void ServiceMonitorSettingsDialog::saveSettings() {
  saveSettingsFrom(settings());
}

void ServiceMonitorSettingsDialog::saveAndClose() {
  saveSettings();
  accept();
}

void ServiceMonitorSettingsDialog::showHelp() {
  showHelpTopic(QStringLiteral("ServiceMonitorSettings"));
}
