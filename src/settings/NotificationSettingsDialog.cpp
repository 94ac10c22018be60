#include "settings/NotificationSettingsDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "settingsfiles/SettingKeys.h"
#include "system/HelpTopic.h"
#include "widgets/DialogButtons.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"
#include "widgets/SettingBinding.h"

namespace {

// The items in order; the stored number is the item's index.
const char* const kMethods[] = {"Broadcast Notifications", "Use Workstation IP Address"};

}  // namespace

NotificationSettingsDialog::NotificationSettingsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Notification Service Settings"));
  m_notificationMethodGroup =
      newNamed<QGroupBox>("rgNotificationMethod", QStringLiteral("Notification Method"), this);
  m_methods = new QButtonGroup(this);
  auto* items = new QVBoxLayout(m_notificationMethodGroup);
  for (int index = 0; index < int(std::size(kMethods)); ++index) {
    auto* item = new QRadioButton(QString::fromLatin1(kMethods[index]), m_notificationMethodGroup);
    m_methods->addButton(item, index);
    items->addWidget(item);
  }
  items->addStretch();
  const DialogButtons buttons = newDialogButtons(this);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_notificationMethodGroup, 1);
  layout->addLayout(
      stackedButtons({buttons.m_okButton, buttons.m_cancelButton, buttons.m_helpButton}));
  connect(buttons.m_okButton, &QPushButton::clicked, this,
          reported(this, &NotificationSettingsDialog::saveAndClose));
  connect(buttons.m_helpButton, &QPushButton::clicked, this,
          reported(this, &NotificationSettingsDialog::showHelp));
  setFixedSize(sizeHint());
  loadSettings();
}

// A stored number above the last item chooses the last one; below 0 none.
SettingBindings NotificationSettingsDialog::settings() {
  return {{keys::NotificationMethod, m_methods}};
}

void NotificationSettingsDialog::loadSettings() {
  loadSettingsInto(settings());
}

void NotificationSettingsDialog::saveSettings() {
  saveSettingsFrom(settings());
}

void NotificationSettingsDialog::saveAndClose() {
  saveSettings();
  accept();
}

void NotificationSettingsDialog::showHelp() {
  showHelpTopic(QStringLiteral("Notification-Service-Settings"));
}
