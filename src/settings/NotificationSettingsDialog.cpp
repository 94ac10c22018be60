#include "settings/NotificationSettingsDialog.h"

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

NotificationSettingsDialog::NotificationSettingsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Notification Service Settings"));
  rgNotificationMethod =
      NewNamed<QGroupBox>("rgNotificationMethod", QStringLiteral("Notification Method"), this);
  m_methods = new QButtonGroup(this);
  auto* items = new QVBoxLayout(rgNotificationMethod);
  for (int index = 0; index < int(std::size(kMethods)); ++index) {
    auto* item = new QRadioButton(QString::fromLatin1(kMethods[index]), rgNotificationMethod);
    m_methods->addButton(item, index);
    items->addWidget(item);
  }
  items->addStretch();
  const DialogButtons buttons = NewDialogButtons(this);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(rgNotificationMethod, 1);
  layout->addLayout(StackedButtons({buttons.btnOk, buttons.btnCancel, buttons.btnHelp}));
  connect(buttons.btnOk, &QPushButton::clicked, this,
          Reported(this, &NotificationSettingsDialog::btnOkClick));
  connect(buttons.btnHelp, &QPushButton::clicked, this,
          Reported(this, &NotificationSettingsDialog::btnHelpClick));
  setFixedSize(sizeHint());
  CentreOnMainWindow(this);
  LoadSettings();
}

// A stored number above the last item chooses the last one; below 0 none.
SettingBindings NotificationSettingsDialog::Settings() {
  return {{keys::NotificationMethod, m_methods}};
}

void NotificationSettingsDialog::LoadSettings() {
  LoadSettingsInto(Settings());
}

void NotificationSettingsDialog::SaveSettings() {
  SaveSettingsFrom(Settings());
}

void NotificationSettingsDialog::btnOkClick() {
  SaveSettings();
  accept();
}

void NotificationSettingsDialog::btnHelpClick() {
  ShowHelpTopic(QStringLiteral("Notification-Service-Settings"));
}
