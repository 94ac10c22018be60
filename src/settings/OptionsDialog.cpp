#include "settings/OptionsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "settingsfiles/SettingKeys.h"
#include "system/HelpTopic.h"
#include "widgets/DialogButtons.h"
#include "widgets/NamedWidget.h"
#include "widgets/NumericEdits.h"
#include "widgets/Reported.h"
#include "widgets/SettingBinding.h"

namespace {

// The range offered for either period.
constexpr int kMinimumDays = 5;
constexpr int kMaximumDays = 90;

SpinEdit* addDaysRow(QGridLayout* grid, int row, const char* caption, const char* name) {
  QWidget* parent = grid->parentWidget();
  auto* edit = newNamed<SpinEdit>(name, parent, kMinimumDays, kMaximumDays);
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
  m_logRetentionDaysEdit = addDaysRow(grid, 0, "Log Retention:", "edtLogRetentionDays");
  m_snapshotRetentionEdit = addDaysRow(grid, 1, "Snapshot Retention:", "edtSnapshotRetention");
  m_keepRunningInNotificationAreaCheckBox =
      newNamed<QCheckBox>("chkKeepRunningInNotificationArea",
                          QStringLiteral("Keep running in the notification area"), fields);
  grid->addWidget(m_keepRunningInNotificationAreaCheckBox, 2, 0, 1, 3);
  grid->setRowStretch(3, 1);
  const DialogButtons buttons = newDialogButtons(this);
  layout->addWidget(fields, 1);
  layout->addLayout(
      stackedButtons({buttons.m_okButton, buttons.m_cancelButton, buttons.m_helpButton}));
  connect(buttons.m_okButton, &QPushButton::clicked, this,
          reported(this, &OptionsDialog::saveAndClose));
  connect(buttons.m_helpButton, &QPushButton::clicked, this,
          reported(this, &OptionsDialog::showHelp));
  setFixedSize(sizeHint());
  loadSettings();
}

// In the order they are written.
SettingBindings OptionsDialog::settings() {
  return {{keys::LogRetentionDays, m_logRetentionDaysEdit},
          {keys::SnapshotRetentionDays, m_snapshotRetentionEdit},
          {keys::KeepRunningInNotificationArea, m_keepRunningInNotificationAreaCheckBox}};
}

void OptionsDialog::loadSettings() {
  loadSettingsInto(settings());
}

void OptionsDialog::saveSettings() {
  saveSettingsFrom(settings());
}

void OptionsDialog::saveAndClose() {
  saveSettings();
  accept();
}

void OptionsDialog::showHelp() {
  showHelpTopic(QStringLiteral("Settings"));
}
