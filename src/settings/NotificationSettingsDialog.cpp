#include "settings/NotificationSettingsDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "settingsfiles/SettingKeys.h"
#include "widgets/NamedWidget.h"

namespace {

// The items in order; the stored number is the item's index.
const char* const kMethods[] = {"Broadcast Notifications", "Use Workstation IP Address"};

}  // namespace

NotificationSettingsDialog::NotificationSettingsDialog(QWidget* parent)
    : SettingsDialog(QStringLiteral("Notification Service Settings"),
                     QStringLiteral("Notification-Service-Settings"), parent) {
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
  setFields(m_notificationMethodGroup);
  loadSettings();
}

// A stored number above the last item chooses the last one; below 0 none.
SettingBindings NotificationSettingsDialog::settings() {
  return {{keys::notificationMethod, m_methods}};
}
