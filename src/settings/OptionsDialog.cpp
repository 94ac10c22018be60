#include "settings/OptionsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/Globals.h"
#include "common/SettingKeys.h"
#include "widgets/DialogButtons.h"
#include "widgets/NamedWidget.h"
#include "widgets/NumericEdits.h"
#include "widgets/Reported.h"
#include "widgets/SettingBinding.h"
#include "widgets/WindowPlacement.h"

namespace {

// The range offered for either period.
constexpr int kMinimumDays = 5;
constexpr int kMaximumDays = 90;

SpinEdit* AddDaysRow(QGridLayout* grid, int row, const char* caption, const char* name) {
  QWidget* parent = grid->parentWidget();
  auto* edit = NewNamed<SpinEdit>(name, parent, kMinimumDays, kMaximumDays);
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setBuddy(edit);
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("days"), parent), row, 2);
  return edit;
}

}  // namespace

OptionsDialog::OptionsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Options"));
  auto* layout = new QHBoxLayout(this);
  auto* fields = new QWidget(this);
  auto* grid = new QGridLayout(fields);
  edtLogRetentionDays = AddDaysRow(grid, 0, "Log Retention:", "edtLogRetentionDays");
  edtSnapshotRetention = AddDaysRow(grid, 1, "Snapshot Retention:", "edtSnapshotRetention");
  chkKeepRunningInNotificationArea =
      NewNamed<QCheckBox>("chkKeepRunningInNotificationArea",
                          QStringLiteral("Keep running in the notification area"), fields);
  grid->addWidget(chkKeepRunningInNotificationArea, 2, 0, 1, 3);
  grid->setRowStretch(3, 1);
  const DialogButtons buttons = NewDialogButtons(this);
  layout->addWidget(fields, 1);
  layout->addLayout(StackedButtons({buttons.btnOk, buttons.btnCancel, buttons.btnHelp}));
  connect(buttons.btnOk, &QPushButton::clicked, this, Reported(this, &OptionsDialog::btnOkClick));
  connect(buttons.btnHelp, &QPushButton::clicked, this,
          Reported(this, &OptionsDialog::btnHelpClick));
  setFixedSize(sizeHint());
  CentreOnMainWindow(this);
  LoadSettings();
}

// In the order they are written.
SettingBindings OptionsDialog::Settings() {
  return {{keys::LogRetentionDays, edtLogRetentionDays},
          {keys::SnapshotRetentionDays, edtSnapshotRetention},
          {keys::KeepRunningInNotificationArea, chkKeepRunningInNotificationArea}};
}

void OptionsDialog::LoadSettings() {
  LoadSettingsInto(Settings());
}

void OptionsDialog::SaveSettings() {
  SaveSettingsFrom(Settings());
}

void OptionsDialog::btnOkClick() {
  SaveSettings();
  accept();
}

void OptionsDialog::btnHelpClick() {
  ShowHelpTopic(QStringLiteral("Settings"));
}
