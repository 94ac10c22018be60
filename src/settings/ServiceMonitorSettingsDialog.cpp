#include "settings/ServiceMonitorSettingsDialog.h"

#include <QCheckBox>
#include <QGroupBox>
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

namespace {

// One service's check box in a group. A disabled box is still loaded and saved, so a value set
// in the file by other means is carried through unchanged.
struct ServiceCheck {
  const char* Name;
  const char* Caption;
  SettingRow keys::ServiceSwitches::*Switch;  // the service's row in either section
  bool Enabled;
};

using keys::ServiceSwitches;

const ServiceCheck kForceChecks[] = {
    {"chkForceAutoUpdate", "AutoUpdate service", &ServiceSwitches::AutoUpdate, true},
    {"chkForceCourierbay", "Courierbay service", &ServiceSwitches::Courierbay, true},
    {"chkForceNotificationService", "Notification service", &ServiceSwitches::NotificationService,
     true},
    {"chkForceRinglarkServer", "Ringlark 5 Server service", &ServiceSwitches::RinglarkServer, true},
    {"chkForceSkyloft", "Skyloft service", &ServiceSwitches::Skyloft, false},
};

const ServiceCheck kMonitorChecks[] = {
    {"chkMonitorAutoUpdate", "AutoUpdate service", &ServiceSwitches::AutoUpdate, true},
    {"chkMonitorCourierbay", "Courierbay service", &ServiceSwitches::Courierbay, false},
    {"chkMonitorNotificationService", "Notification service", &ServiceSwitches::NotificationService,
     true},
    {"chkMonitorRinglarkServer", "Ringlark 5 Server service", &ServiceSwitches::RinglarkServer,
     true},
    {"chkMonitorSkyloft", "Skyloft service", &ServiceSwitches::Skyloft, false},
};

template <std::size_t N>
std::vector<QCheckBox*> AddServiceChecks(const ServiceCheck (&rows)[N], QGroupBox* group,
                                         QVBoxLayout* column) {
  std::vector<QCheckBox*> checks;
  for (const ServiceCheck& row : rows) {
    auto* check = NewNamed<QCheckBox>(row.Name, QString::fromLatin1(row.Caption), group);
    check->setEnabled(row.Enabled);
    column->addWidget(check);
    checks.push_back(check);
  }
  return checks;
}

template <std::size_t N>
void BindChecks(SettingBindings& bindings, const ServiceSwitches& section,
                const ServiceCheck (&rows)[N], const std::vector<QCheckBox*>& checks) {
  for (std::size_t i = 0; i < N; ++i) bindings.emplace_back(section.*rows[i].Switch, checks[i]);
}

QLabel* NewWrappedLabel(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

ServiceMonitorSettingsDialog::ServiceMonitorSettingsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Service Monitor Settings"));
  auto* fields = new QVBoxLayout;
  fields->addWidget(NewForceRestartGroup());
  fields->addWidget(NewMonitorGroup());
  chkActivityLog = NewNamed<QCheckBox>("chkActivityLog", QStringLiteral("Activity Log"), this);
  fields->addWidget(chkActivityLog);
  fields->addStretch();

  const DialogButtons buttons = NewDialogButtons(this);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields, 1);
  layout->addLayout(StackedButtons({buttons.btnOk, buttons.btnCancel, buttons.btnHelp}));
  connect(buttons.btnOk, &QPushButton::clicked, this,
          Reported(this, &ServiceMonitorSettingsDialog::btnOkClick));
  connect(buttons.btnHelp, &QPushButton::clicked, this,
          Reported(this, &ServiceMonitorSettingsDialog::btnHelpClick));
  setFixedSize(440, sizeHint().height());
  CentreOnMainWindow(this);
}

QGroupBox* ServiceMonitorSettingsDialog::NewForceRestartGroup() {
  auto* group = new QGroupBox(QStringLiteral("Force Restart"), this);
  auto* column = new QVBoxLayout(group);
  column->addWidget(
      NewWrappedLabel("Restart the selected services each day at the specified time:", group));
  edtRestartTime = NewNamed<TimePicker>("edtRestartTime", group);
  auto* timeRow = new QHBoxLayout;
  auto* timeLabel = new QLabel(QStringLiteral("Restart time:"), group);
  timeLabel->setBuddy(edtRestartTime);
  timeRow->addWidget(timeLabel);
  timeRow->addWidget(edtRestartTime);
  timeRow->addStretch();
  column->addLayout(timeRow);
  m_forceChecks = AddServiceChecks(kForceChecks, group, column);
  return group;
}

QGroupBox* ServiceMonitorSettingsDialog::NewMonitorGroup() {
  auto* group = new QGroupBox(QStringLiteral("Monitor Services"), this);
  auto* column = new QVBoxLayout(group);
  column->addWidget(NewWrappedLabel(
      "Monitor the selected services and restart them if they have stopped or fail to respond.",
      group));
  m_monitorChecks = AddServiceChecks(kMonitorChecks, group, column);
  return group;
}

// Loaded when first shown only: loading again on a later activation (returning from another
// program) would throw away what the user has changed so far.
void ServiceMonitorSettingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void ServiceMonitorSettingsDialog::FormActivate() {
  if (m_loaded) return;
  m_loaded = true;
  LoadSettings();
}

// In the order they are written.
SettingBindings ServiceMonitorSettingsDialog::Settings() {
  SettingBindings bindings;
  BindChecks(bindings, keys::ForcedRestart, kForceChecks, m_forceChecks);
  bindings.emplace_back(keys::RestartTime, edtRestartTime);
  BindChecks(bindings, keys::Monitor, kMonitorChecks, m_monitorChecks);
  bindings.emplace_back(keys::MonitorActivityLogs, chkActivityLog);
  return bindings;
}

void ServiceMonitorSettingsDialog::LoadSettings() {
  LoadSettingsInto(Settings());
}

void ServiceMonitorSettingsDialog::SaveSettings() {
  SaveSettingsFrom(Settings());
}

void ServiceMonitorSettingsDialog::btnOkClick() {
  SaveSettings();
  accept();
}

void ServiceMonitorSettingsDialog::btnHelpClick() {
  ShowHelpTopic(QStringLiteral("ServiceMonitorSettings"));
}
