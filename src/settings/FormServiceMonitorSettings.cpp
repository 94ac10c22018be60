#include "settings/FormServiceMonitorSettings.h"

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
struct TServiceCheck {
  const char* Name;
  const char* Caption;
  TSettingRow keys::TServiceSwitches::*Switch;  // the service's row in either section
  bool Enabled;
};

using keys::TServiceSwitches;

const TServiceCheck kForceChecks[] = {
    {"chkForceAutoUpdate", "AutoUpdate service", &TServiceSwitches::AutoUpdate, true},
    {"chkForceCourierbay", "Courierbay service", &TServiceSwitches::Courierbay, true},
    {"chkForceNotificationService", "Notification service", &TServiceSwitches::NotificationService,
     true},
    {"chkForceRinglarkServer", "Ringlark 5 Server service", &TServiceSwitches::RinglarkServer,
     true},
    {"chkForceSkyloft", "Skyloft service", &TServiceSwitches::Skyloft, false},
};

const TServiceCheck kMonitorChecks[] = {
    {"chkMonitorAutoUpdate", "AutoUpdate service", &TServiceSwitches::AutoUpdate, true},
    {"chkMonitorCourierbay", "Courierbay service", &TServiceSwitches::Courierbay, false},
    {"chkMonitorNotificationService", "Notification service",
     &TServiceSwitches::NotificationService, true},
    {"chkMonitorRinglarkServer", "Ringlark 5 Server service", &TServiceSwitches::RinglarkServer,
     true},
    {"chkMonitorSkyloft", "Skyloft service", &TServiceSwitches::Skyloft, false},
};

template <std::size_t N>
std::vector<QCheckBox*> AddServiceChecks(const TServiceCheck (&rows)[N], QGroupBox* group,
                                         QVBoxLayout* column) {
  std::vector<QCheckBox*> checks;
  for (const TServiceCheck& row : rows) {
    auto* check = NewNamed<QCheckBox>(row.Name, QString::fromLatin1(row.Caption), group);
    check->setEnabled(row.Enabled);
    column->addWidget(check);
    checks.push_back(check);
  }
  return checks;
}

template <std::size_t N>
void BindChecks(TSettingBindings& bindings, const TServiceSwitches& section,
                const TServiceCheck (&rows)[N], const std::vector<QCheckBox*>& checks) {
  for (std::size_t i = 0; i < N; ++i) bindings.emplace_back(section.*rows[i].Switch, checks[i]);
}

QLabel* NewWrappedLabel(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

TfrmServiceMonitorSettings::TfrmServiceMonitorSettings(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Service Monitor Settings"));
  auto* fields = new QVBoxLayout;
  fields->addWidget(NewForceRestartGroup());
  fields->addWidget(NewMonitorGroup());
  chkActivityLog = NewNamed<QCheckBox>("chkActivityLog", QStringLiteral("Activity Log"), this);
  fields->addWidget(chkActivityLog);
  fields->addStretch();

  const TDialogButtons buttons = NewDialogButtons(this);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields, 1);
  layout->addLayout(StackedButtons({buttons.btnOk, buttons.btnCancel, buttons.btnHelp}));
  connect(buttons.btnOk, &QPushButton::clicked, this,
          Reported(this, &TfrmServiceMonitorSettings::btnOkClick));
  connect(buttons.btnHelp, &QPushButton::clicked, this,
          Reported(this, &TfrmServiceMonitorSettings::btnHelpClick));
  setFixedSize(440, sizeHint().height());
  CentreOnMainWindow(this);
}

QGroupBox* TfrmServiceMonitorSettings::NewForceRestartGroup() {
  auto* group = new QGroupBox(QStringLiteral("Force Restart"), this);
  auto* column = new QVBoxLayout(group);
  column->addWidget(
      NewWrappedLabel("Restart the selected services each day at the specified time:", group));
  edtRestartTime = NewNamed<TTimePicker>("edtRestartTime", group);
  auto* timeRow = new QHBoxLayout;
  auto* timeLabel = new QLabel(QStringLiteral("Restart time:"), group);
  timeLabel->setBuddy(edtRestartTime);
  timeRow->addWidget(timeLabel);
  timeRow->addWidget(edtRestartTime);
  timeRow->addStretch();
  column->addLayout(timeRow);
  FForceChecks = AddServiceChecks(kForceChecks, group, column);
  return group;
}

QGroupBox* TfrmServiceMonitorSettings::NewMonitorGroup() {
  auto* group = new QGroupBox(QStringLiteral("Monitor Services"), this);
  auto* column = new QVBoxLayout(group);
  column->addWidget(NewWrappedLabel(
      "Monitor the selected services and restart them if they have stopped or fail to respond.",
      group));
  FMonitorChecks = AddServiceChecks(kMonitorChecks, group, column);
  return group;
}

// Loaded when first shown only: loading again on a later activation (returning from another
// program) would throw away what the user has changed so far.
void TfrmServiceMonitorSettings::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TfrmServiceMonitorSettings::FormActivate() {
  if (FLoaded) return;
  FLoaded = true;
  LoadSettings();
}

// In the order they are written.
TSettingBindings TfrmServiceMonitorSettings::Settings() {
  TSettingBindings bindings;
  BindChecks(bindings, keys::ForcedRestart, kForceChecks, FForceChecks);
  bindings.emplace_back(keys::RestartTime, edtRestartTime);
  BindChecks(bindings, keys::Monitor, kMonitorChecks, FMonitorChecks);
  bindings.emplace_back(keys::MonitorActivityLogs, chkActivityLog);
  return bindings;
}

void TfrmServiceMonitorSettings::LoadSettings() {
  LoadSettingsInto(Settings());
}

void TfrmServiceMonitorSettings::SaveSettings() {
  SaveSettingsFrom(Settings());
}

void TfrmServiceMonitorSettings::btnOkClick() {
  SaveSettings();
  accept();
}

void TfrmServiceMonitorSettings::btnHelpClick() {
  ShowHelpTopic(QStringLiteral("ServiceMonitorSettings"));
}
