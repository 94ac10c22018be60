#include "settings/FormOptions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "widgets/DialogButtons.h"
#include "widgets/NamedWidget.h"
#include "widgets/NumericEdits.h"
#include "widgets/WindowPlacement.h"
#include "common/Globals.h"
#include "common/IniSettings.h"

namespace {

const QString kIniFile = QStringLiteral("Ringlark5Server.ini");
const QString kSection = QStringLiteral("Settings");
const QString kLogRetentionDays = QStringLiteral("LogRetentionDays");
const QString kSnapshotRetentionDays = QStringLiteral("SnapshotRetentionDays");
constexpr qint32 kDefaultDays = 30;
// The range offered for either period.
constexpr int kMinimumDays = 5;
constexpr int kMaximumDays = 90;

TSpinEdit* AddDaysRow(QGridLayout* grid, int row, const char* caption, const char* name) {
  QWidget* parent = grid->parentWidget();
  auto* edit = NewNamed<TSpinEdit>(name, parent, kMinimumDays, kMaximumDays);
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setBuddy(edit);
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("days"), parent), row, 2);
  return edit;
}

}  // namespace

TfrmOptions::TfrmOptions(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Options"));
  auto* layout = new QHBoxLayout(this);
  auto* fields = new QWidget(this);
  auto* grid = new QGridLayout(fields);
  edtLogRetentionDays = AddDaysRow(grid, 0, "Log Retention:", "edtLogRetentionDays");
  edtSnapshotRetention = AddDaysRow(grid, 1, "Snapshot Retention:", "edtSnapshotRetention");
  grid->setRowStretch(2, 1);
  const TDialogButtons buttons = NewDialogButtons(this);
  layout->addWidget(fields, 1);
  layout->addLayout(StackedButtons({buttons.btnOk, buttons.btnCancel, buttons.btnHelp}));
  connect(buttons.btnOk, &QPushButton::clicked, this, &TfrmOptions::btnOkClick);
  connect(buttons.btnHelp, &QPushButton::clicked, this, &TfrmOptions::btnHelpClick);
  setFixedSize(sizeHint());
  CentreOnMainWindow(this);
  LoadSettings();
}

void TfrmOptions::LoadSettings() {
  TIniSettings settings(kIniFile);
  edtLogRetentionDays->setValue(settings.ReadInteger(kSection, kLogRetentionDays, kDefaultDays));
  edtSnapshotRetention->setValue(
      settings.ReadInteger(kSection, kSnapshotRetentionDays, kDefaultDays));
}

void TfrmOptions::SaveSettings() {
  TIniSettings settings(kIniFile);
  settings.BeginUpdate();
  settings.WriteInteger(kSection, kLogRetentionDays, edtLogRetentionDays->Value());
  settings.WriteInteger(kSection, kSnapshotRetentionDays, edtSnapshotRetention->Value());
  settings.EndUpdate();
}

void TfrmOptions::btnOkClick() {
  SaveSettings();
  accept();
}

void TfrmOptions::btnHelpClick() {
  ShowHelpTopic(QStringLiteral("Settings"));
}
