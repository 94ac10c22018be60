#include "settings/OptionsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "settingsfiles/SettingKeys.h"
#include "widgets/NamedWidget.h"
#include "widgets/NumericEdits.h"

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

OptionsDialog::OptionsDialog(QWidget* parent)
    : SettingsDialog(QStringLiteral("Options"), QStringLiteral("Settings"), parent) {
  auto* fields = new QWidget(this);
  auto* grid = new QGridLayout(fields);
  m_logRetentionDaysEdit = addDaysRow(grid, 0, "Log Retention:", "edtLogRetentionDays");
  m_snapshotRetentionEdit = addDaysRow(grid, 1, "Snapshot Retention:", "edtSnapshotRetention");
  m_keepRunningInNotificationAreaCheckBox =
      newNamed<QCheckBox>("chkKeepRunningInNotificationArea",
                          QStringLiteral("Keep running in the notification area"), fields);
  grid->addWidget(m_keepRunningInNotificationAreaCheckBox, 2, 0, 1, 3);
  grid->setRowStretch(3, 1);
  setFields(fields);
  loadSettings();
}

// In the order they are written.
SettingBindings OptionsDialog::settings() {
  return {{keys::logRetentionDays, m_logRetentionDaysEdit},
          {keys::snapshotRetentionDays, m_snapshotRetentionEdit},
          {keys::keepRunningInNotificationArea, m_keepRunningInNotificationAreaCheckBox}};
}
