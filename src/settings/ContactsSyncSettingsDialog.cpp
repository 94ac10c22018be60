#include "settings/ContactsSyncSettingsDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <utility>

#include "common/SettingKeys.h"
#include "widgets/DialogButtons.h"
#include "widgets/GlyphLabel.h"
#include "widgets/Glyphs.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"
#include "widgets/SettingBinding.h"
#include "widgets/WindowPlacement.h"

namespace {

const char* const kDirections[] = {"Ringlark Address Book to Contacts Service",
                                   "Contacts Service to Ringlark Address Book", "Both Directions"};
const char* const kFrequencies[] = {"5 minutes",  "10 minutes", "15 minutes", "30 minutes",
                                    "45 minutes", "1 hour",     "3 hours",    "6 hours",
                                    "9 hours",    "12 hours",   "18 hours",   "24 hours"};
constexpr int kStatusGlyphSize = 16;
// Room for the longest status line beside the group's margins.
constexpr int kMinimumWidth = 460;

template <class Widget, class... Arguments>
Widget* Named(const char* name, Arguments&&... arguments) {
  auto* widget = NewNamed<Widget>(name, std::forward<Arguments>(arguments)...);
  return widget;
}

}  // namespace

ContactsSyncSettingsDialog::ContactsSyncSettingsDialog(QWidget* parent)
    : QDialog(parent), m_services(ContactsServices()) {
  setWindowTitle(QStringLiteral("Contacts Sync Settings"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  btnClose = Named<QPushButton>("btnClose", QStringLiteral("Close"), this);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch();
  closeRow->addWidget(btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NewServiceGroup());
  layout->addWidget(NewDirectionGroup());
  layout->addWidget(NewFrequencyGroup());
  layout->addLayout(closeRow);
  SetTabOrder({edtSyncStartTime, btnClose});  // Close, made first, stands last
  setFixedSize(sizeHint().expandedTo(QSize(kMinimumWidth, 0)));
  CentreOnMainWindow(this);
  CreateComponents();
  LoadSettings();
}

QGroupBox* ContactsSyncSettingsDialog::NewServiceGroup() {
  auto* group = new QGroupBox(QStringLiteral("Selected Contacts Service"), this);
  cmbContactsService = Named<QComboBox>("cmbContactsService", group);
  for (const ContactsService& service : m_services) cmbContactsService->addItem(service.Name);
  lblAuthorised = Named<GlyphLabel>("lblAuthorised", QString(), kStatusGlyphSize, group);
  btnAuthorise = Named<QPushButton>("btnAuthorise", QStringLiteral("Authorize"), group);
  btnRemove = Named<QPushButton>("btnRemove", QStringLiteral("Remove"), group);
  btnTest = Named<QPushButton>("btnTest", QStringLiteral("Test"), group);
  edtEmail = Named<QLineEdit>("edtEmail", group);
  edtEmail->setReadOnly(true);
  connect(btnAuthorise, &QPushButton::clicked, this,
          Reported(this, &ContactsSyncSettingsDialog::btnAuthoriseClick));
  connect(btnRemove, &QPushButton::clicked, this,
          Reported(this, &ContactsSyncSettingsDialog::btnRemoveClick));
  connect(btnTest, &QPushButton::clicked, this,
          Reported(this, &ContactsSyncSettingsDialog::btnTestClick));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {btnAuthorise, btnRemove, btnTest}) buttons->addWidget(button);
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Sync with this service:"), cmbContactsService);
  form->addRow(lblAuthorised);
  form->addRow(buttons);
  form->addRow(QStringLiteral("Account Email:"), edtEmail);
  return group;
}

QGroupBox* ContactsSyncSettingsDialog::NewDirectionGroup() {
  auto* group = Named<QGroupBox>("rgSyncDirection", QStringLiteral("Sync Direction"), this);
  rgSyncDirection = new QButtonGroup(group);
  auto* column = new QVBoxLayout(group);
  int id = 0;
  for (const char* text : kDirections) {
    auto* choice = new QRadioButton(QString::fromLatin1(text), group);
    rgSyncDirection->addButton(choice, id++);
    column->addWidget(choice);
  }
  return group;
}

QGroupBox* ContactsSyncSettingsDialog::NewFrequencyGroup() {
  auto* group = new QGroupBox(QStringLiteral("Sync Frequency"), this);
  cmbSyncFrequency = Named<QComboBox>("cmbSyncFrequency", group);
  for (const char* text : kFrequencies) cmbSyncFrequency->addItem(QString::fromLatin1(text));
  edtSyncStartTime = Named<QTimeEdit>("edtSyncStartTime", group);
  edtSyncStartTime->setLocale(QLocale::c());  // AM and PM as the product shows them
  edtSyncStartTime->setDisplayFormat(QStringLiteral("hh:mm AP"));
  edtSyncStartTime->setToolTip(QStringLiteral("Shortcut: F4"));
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Synchronize contacts every:"), cmbSyncFrequency);
  form->addRow(QStringLiteral("Starting from:"), edtSyncStartTime);
  return group;
}

// In the order they are written. An index outside a list leaves it without a choice; a
// direction above the last chooses the last.
SettingBindings ContactsSyncSettingsDialog::Settings() {
  return {
      {keys::SelectedService, cmbContactsService},    {keys::Email, edtEmail},
      {keys::ServiceAuthorized, m_serviceAuthorised}, {keys::SyncDirection, rgSyncDirection},
      {keys::SyncFrequency, cmbSyncFrequency},        {keys::SyncStartTime, edtSyncStartTime},
  };
}

void ContactsSyncSettingsDialog::LoadSettings() {
  LoadSettingsInto(Settings());
  UpdateAuthorisationStatus();
}

void ContactsSyncSettingsDialog::SaveSettings() {
  SaveSettingsFrom(Settings());
}

void ContactsSyncSettingsDialog::UpdateAuthorisationStatus() {
  const QString name = ChosenServiceName();
  const bool shown = m_serviceAuthorised && !name.isEmpty();
  lblAuthorised->setGlyph(shown ? glyphRunning : glyphStopped);
  lblAuthorised->setCaption(shown ? name + QStringLiteral(" has been authorized.")
                                  : QStringLiteral("No contacts service has been authorized."));
  cmbContactsService->setEnabled(!m_serviceAuthorised);
  btnAuthorise->setEnabled(!m_serviceAuthorised);
  btnRemove->setEnabled(m_serviceAuthorised);
  btnTest->setEnabled(m_serviceAuthorised);
}

QString ContactsSyncSettingsDialog::ChosenServiceName() const {
  return cmbContactsService->currentIndex() >= 0 ? cmbContactsService->currentText() : QString();
}

void ContactsSyncSettingsDialog::done(int result) {
  try {
    SaveSettings();
  } catch (...) {
    QDialog::done(result);
    throw;
  }
  QDialog::done(result);
}
