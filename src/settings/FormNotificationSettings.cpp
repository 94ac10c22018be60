#include "settings/FormNotificationSettings.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/DialogButtons.h"
#include "widgets/NamedWidget.h"
#include "widgets/WindowPlacement.h"
#include "common/Globals.h"
#include "common/IniSettings.h"

namespace {

const QString kIniFile = QStringLiteral("NotificationsService.ini");
const QString kSection = QStringLiteral("Settings");
const QString kNotificationMethod = QStringLiteral("NotificationMethod");

// The items in order; the stored number is the item's index.
const char* const kMethods[] = {"Broadcast Notifications", "Use Workstation IP Address"};
constexpr int kNoItem = -1;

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
  connect(buttons.btnOk, &QPushButton::clicked, this, &TfrmNotificationSettings::btnOkClick);
  connect(buttons.btnHelp, &QPushButton::clicked, this, &TfrmNotificationSettings::btnHelpClick);
  setFixedSize(sizeHint());
  CentreOnMainWindow(this);
  LoadSettings();
}

// Above the last item chooses the last one; below -1 chooses none.
void TfrmNotificationSettings::LoadSettings() {
  const int stored = TIniSettings(kIniFile).ReadInteger(kSection, kNotificationMethod, 0);
  SetItemIndex(qBound(kNoItem, stored, int(std::size(kMethods)) - 1));
}

void TfrmNotificationSettings::SaveSettings() {
  TIniSettings(kIniFile).WriteInteger(kSection, kNotificationMethod, ItemIndex());
}

void TfrmNotificationSettings::btnOkClick() {
  SaveSettings();
  accept();
}

void TfrmNotificationSettings::btnHelpClick() {
  ShowHelpTopic(QStringLiteral("Notification-Service-Settings"));
}

int TfrmNotificationSettings::ItemIndex() const {
  return FMethods->checkedId();
}

// An exclusive group cannot clear its checked button; none is chosen by lifting the rule briefly.
void TfrmNotificationSettings::SetItemIndex(int index) {
  if (QAbstractButton* item = FMethods->button(index)) {
    item->setChecked(true);
    return;
  }
  FMethods->setExclusive(false);
  for (QAbstractButton* item : FMethods->buttons()) item->setChecked(false);
  FMethods->setExclusive(true);
}
