#include "settings/FormAutoUpdateSettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/DialogButtons.h"
#include "widgets/NamedWidget.h"
#include "widgets/TimePicker.h"
#include "widgets/WindowPlacement.h"
#include "common/Globals.h"
#include "common/IniSettings.h"

namespace {

const QString kIniFile = QStringLiteral("AutoUpdate.ini");
const QString kSection = QStringLiteral("Settings");
const QString kActive = QStringLiteral("Active");
const QString kAutoUpdateTime = QStringLiteral("AutoUpdateTime");
const QString kActivityLogs = QStringLiteral("ActivityLogs");
const QTime kDefaultUpdateTime(22, 0);

}  // namespace

TfrmAutoUpdateSettings::TfrmAutoUpdateSettings(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Auto Update Settings"));
  auto* fields = new QWidget(this);
  chkAutoUpdateEnabled = NewNamed<QCheckBox>(
      "chkAutoUpdateEnabled",
      QStringLiteral("Automatically update Ringlark when new versions are released"), fields);
  edtAutoUpdateTime = NewNamed<TTimePicker>("edtAutoUpdateTime", fields);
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

  const TDialogButtons buttons = NewDialogButtons(this);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(fields, 1);
  layout->addLayout(StackedButtons({buttons.btnOk, buttons.btnCancel, buttons.btnHelp}));
  connect(buttons.btnOk, &QPushButton::clicked, this, &TfrmAutoUpdateSettings::btnOkClick);
  connect(buttons.btnHelp, &QPushButton::clicked, this, &TfrmAutoUpdateSettings::btnHelpClick);
  setFixedSize(sizeHint());
  CentreOnMainWindow(this);
  LoadSettings();
}

void TfrmAutoUpdateSettings::LoadSettings() {
  TIniSettings settings(kIniFile);
  chkAutoUpdateEnabled->setChecked(settings.ReadBool(kSection, kActive, true));
  edtAutoUpdateTime->setTime(settings.ReadTime(kSection, kAutoUpdateTime, kDefaultUpdateTime));
  chkActivityLogs->setChecked(settings.ReadBool(kSection, kActivityLogs, true));
}

void TfrmAutoUpdateSettings::SaveSettings() {
  TIniSettings settings(kIniFile);
  settings.BeginUpdate();
  settings.WriteBool(kSection, kActive, chkAutoUpdateEnabled->isChecked());
  settings.WriteTime(kSection, kAutoUpdateTime, edtAutoUpdateTime->time());
  settings.WriteBool(kSection, kActivityLogs, chkActivityLogs->isChecked());
  settings.EndUpdate();
}

void TfrmAutoUpdateSettings::btnOkClick() {
  SaveSettings();
  accept();
}

void TfrmAutoUpdateSettings::btnHelpClick() {
  ShowHelpTopic(QStringLiteral("AutoUpdateSettings"));
}
