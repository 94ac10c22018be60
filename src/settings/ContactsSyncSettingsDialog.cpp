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

#include "settingsfiles/SettingKeys.h"
#include "widgets/DialogButtons.h"
#include "widgets/GlyphLabel.h"
#include "widgets/Glyphs.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"
#include "widgets/SettingBinding.h"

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
  auto* widget = newNamed<Widget>(name, std::forward<Arguments>(arguments)...);
  return widget;
}

}  // namespace

ContactsSyncSettingsDialog::ContactsSyncSettingsDialog(QWidget* parent)
    : QDialog(parent), m_services(contactsServices()) {
  setWindowTitle(QStringLiteral("Contacts Sync Settings"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  m_closeButton = Named<QPushButton>("btnClose", QStringLiteral("Close"), this);
  connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch();
  closeRow->addWidget(m_closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(newServiceGroup());
  layout->addWidget(newDirectionGroup());
  layout->addWidget(newFrequencyGroup());
  layout->addLayout(closeRow);
  chainTabOrder({m_syncStartTimeEdit, m_closeButton});  // Close, made first, stands last
  setFixedSize(sizeHint().expandedTo(QSize(kMinimumWidth, 0)));
  createComponents();
  loadSettings();
}

QGroupBox* ContactsSyncSettingsDialog::newServiceGroup() {
  auto* group = new QGroupBox(QStringLiteral("Selected Contacts Service"), this);
  m_contactsServiceCombo = Named<QComboBox>("cmbContactsService", group);
  for (const ContactsService& service : m_services) m_contactsServiceCombo->addItem(service.name);
  m_authorisedLabel = Named<GlyphLabel>("lblAuthorised", QString(), kStatusGlyphSize, group);
  m_authoriseButton = Named<QPushButton>("btnAuthorise", QStringLiteral("Authorize"), group);
  m_removeButton = Named<QPushButton>("btnRemove", QStringLiteral("Remove"), group);
  m_testButton = Named<QPushButton>("btnTest", QStringLiteral("Test"), group);
  m_emailEdit = Named<QLineEdit>("edtEmail", group);
  m_emailEdit->setReadOnly(true);
  connect(m_authoriseButton, &QPushButton::clicked, this,
          reported(this, &ContactsSyncSettingsDialog::startAuthorisation));
  connect(m_removeButton, &QPushButton::clicked, this,
          reported(this, &ContactsSyncSettingsDialog::removeAuthorisation));
  connect(m_testButton, &QPushButton::clicked, this,
          reported(this, &ContactsSyncSettingsDialog::testContacts));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {m_authoriseButton, m_removeButton, m_testButton})
    buttons->addWidget(button);
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Sync with this service:"), m_contactsServiceCombo);
  form->addRow(m_authorisedLabel);
  form->addRow(buttons);
  form->addRow(QStringLiteral("Account Email:"), m_emailEdit);
  return group;
}

QGroupBox* ContactsSyncSettingsDialog::newDirectionGroup() {
  auto* group = Named<QGroupBox>("rgSyncDirection", QStringLiteral("Sync Direction"), this);
  m_syncDirectionGroup = new QButtonGroup(group);
  auto* column = new QVBoxLayout(group);
  int id = 0;
  for (const char* text : kDirections) {
    auto* choice = new QRadioButton(QString::fromLatin1(text), group);
    m_syncDirectionGroup->addButton(choice, id++);
    column->addWidget(choice);
  }
  return group;
}

QGroupBox* ContactsSyncSettingsDialog::newFrequencyGroup() {
  auto* group = new QGroupBox(QStringLiteral("Sync Frequency"), this);
  m_syncFrequencyCombo = Named<QComboBox>("cmbSyncFrequency", group);
  for (const char* text : kFrequencies) m_syncFrequencyCombo->addItem(QString::fromLatin1(text));
  m_syncStartTimeEdit = Named<QTimeEdit>("edtSyncStartTime", group);
  m_syncStartTimeEdit->setLocale(QLocale::c());  // AM and PM as the product shows them
  m_syncStartTimeEdit->setDisplayFormat(QStringLiteral("hh:mm AP"));
  m_syncStartTimeEdit->setToolTip(QStringLiteral("Shortcut: F4"));
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Synchronize contacts every:"), m_syncFrequencyCombo);
  form->addRow(QStringLiteral("Starting from:"), m_syncStartTimeEdit);
  return group;
}

// In the order they are written. An index outside a list leaves it without a choice; a
// direction above the last chooses the last.
SettingBindings ContactsSyncSettingsDialog::settings() {
  return {
      {keys::selectedService, m_contactsServiceCombo}, {keys::email, m_emailEdit},
      {keys::serviceAuthorized, m_serviceAuthorised},  {keys::syncDirection, m_syncDirectionGroup},
      {keys::syncFrequency, m_syncFrequencyCombo},     {keys::syncStartTime, m_syncStartTimeEdit},
  };
}

void ContactsSyncSettingsDialog::loadSettings() {
  loadSettingsInto(settings());
  updateAuthorisationStatus();
}

void ContactsSyncSettingsDialog::saveSettings() {
  saveSettingsFrom(settings());
}

void ContactsSyncSettingsDialog::updateAuthorisationStatus() {
  const QString name = chosenServiceName();
  const bool shown = m_serviceAuthorised && !name.isEmpty();
  m_authorisedLabel->setGlyph(shown ? glyphRunning : glyphStopped);
  m_authorisedLabel->setCaption(shown ? name + QStringLiteral(" has been authorized.")
                                      : QStringLiteral("No contacts service has been authorized."));
  m_contactsServiceCombo->setEnabled(!m_serviceAuthorised);
  m_authoriseButton->setEnabled(!m_serviceAuthorised);
  m_removeButton->setEnabled(m_serviceAuthorised);
  m_testButton->setEnabled(m_serviceAuthorised);
}

QString ContactsSyncSettingsDialog::chosenServiceName() const {
  return m_contactsServiceCombo->currentIndex() >= 0 ? m_contactsServiceCombo->currentText()
                                                     : QString();
}

void ContactsSyncSettingsDialog::done(int result) {
  try {
    saveSettings();
  } catch (...) {
    QDialog::done(result);
    throw;
  }
  QDialog::done(result);
}
