#include "settings/FormNotificationSettings.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Globals.h"
#include "common/SettingKeys.h"
#include "widgets/DialogButtons.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"
#include "widgets/SettingBinding.h"
#include "widgets/WindowPlacement.h"

namespace {

// The items in order; the stored number is the item's index.
const char* const kMethods[] = {"Broadcast Notifications", "Use Workstation IP Address"};

}  // namespace

TfrmNotificationSettings::TfrmNotificationSettings(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Notification Service Settings"));
  rgNotificationMethod =
      NewNamed<QGroupBox>("rgNotificationMethod", QStringLiteral("Notification Method"), this);
  FMethods = new QButtonGroup(this);
  auto* items = new QVBoxLayout(rgNotificationMethod);
  for (int index = 0; index < int(std::size(kMethods)); ++index) {
    auto* item = new QRadioButton(QString::fromLatin1(kMethods[index]), rgNotificationMethod);
    FMethods->addButton(item, index);
    items->addWidget(item);
  }
  items->addStretch();
  const TDialogButtons buttons = NewDialogButtons(this);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(rgNotificationMethod, 1);
  layout->addLayout(StackedButtons({buttons.btnOk, buttons.btnCancel, buttons.btnHelp}));
  connect(buttons.btnOk, &QPushButton::clicked, this,
          Reported(this, &TfrmNotificationSettings::btnOkClick));
  connect(buttons.btnHelp, &QPushButton::clicked, this,
          Reported(this, &TfrmNotificationSettings::btnHelpClick));
  setFixedSize(sizeHint());
  CentreOnMainWindow(this);
  LoadSettings();
}

// A stored number above the last item chooses the last one; below 0 none.
TSettingBindings TfrmNotificationSettings::Settings() {
  return {{keys::NotificationMethod, FMethods}};
}

void TfrmNotificationSettings::LoadSettings() {
  LoadSettingsInto(Settings());
}

void TfrmNotificationSettings::SaveSettings() {
  SaveSettingsFrom(Settings());
}

void TfrmNotificationSettings::btnOkClick() {
  SaveSettings();
  accept();
}

void TfrmNotificationSettings::btnHelpClick() {
  ShowHelpTopic(QStringLiteral("Notification-Service-Settings"));
}
