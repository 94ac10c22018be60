// The Courierbay settings dialog: its window, the Settings page, loading and saving.
#include "courierbay/CourierbaySettingsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "database/DatabaseError.h"
#include "database/ProductDatabase.h"
#include "system/HelpTopic.h"
#include "system/SystemRoutines.h"
#include "widgets/DatabaseTask.h"
#include "widgets/NamedWidget.h"
#include "widgets/NumericEdits.h"
#include "widgets/Reported.h"
#include "widgets/ScreenCursor.h"
#include "widgets/SettingBinding.h"

namespace {

constexpr int kClientWidth = 817;
constexpr int kClientHeight = 493;
constexpr int kSpinMinimum = 1;
constexpr int kSpinMaximum = 100;
enum Page { pgSettings = 0, pgTemplates = 1 };

QLabel* label(const QString& text, QWidget* parent) {
  return new QLabel(text, parent);
}

}  // namespace

CourierbaySettingsDialog::CourierbaySettingsDialog(ProductDatabase& database, QWidget* parent)
    : QDialog(parent),
      m_database(database),
      m_defaultTemplateFolder(getSettingsFolder() + QStringLiteral("\\Templates")),
      m_loadedSettings(defaultCourierbaySettings()) {
  setWindowTitle(QStringLiteral("Courierbay Settings"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientWidth, kClientHeight);

  m_settingsTabs = newNamed<QTabWidget>("pgcSettings", this);
  m_settingsTabs->addTab(createSettingsPage(), QStringLiteral("Settings"));
  m_settingsTabs->addTab(createTemplatesPage(), QStringLiteral("Templates"));
  m_settingsTabs->setCurrentIndex(pgSettings);

  m_okButton = newNamed<QPushButton>("btnOk", QStringLiteral("OK"), this);
  m_okButton->setDefault(true);
  m_cancelButton = newNamed<QPushButton>("btnCancel", QStringLiteral("Cancel"), this);
  m_helpButton = newNamed<QPushButton>("btnHelp", QStringLiteral("Help"), this);
  connect(m_okButton, &QPushButton::clicked, this,
          reported(this, &CourierbaySettingsDialog::saveAndClose));
  connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_helpButton, &QPushButton::clicked, this,
          reported(this, &CourierbaySettingsDialog::showHelp));

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(m_okButton);
  buttons->addWidget(m_cancelButton);
  buttons->addWidget(m_helpButton);
  buttons->addStretch();
  m_statusLabel = newNamed<QLabel>("lblStatus", this);
  m_statusLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  m_statusLabel->setWordWrap(true);
  m_statusLabel->hide();
  auto* pages = new QVBoxLayout;
  pages->addWidget(m_settingsTabs, 1);
  pages->addWidget(m_statusLabel);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(pages, 1);
  layout->addLayout(buttons);
}

QCheckBox* CourierbaySettingsDialog::createCheckBox(QWidget* parent, const char* name,
                                                    const QString& caption) {
  auto* box = newNamed<QCheckBox>(name, caption, parent);
  return box;
}

QWidget* CourierbaySettingsDialog::createSettingsPage() {
  auto* page = newNamed<QWidget>("tabSettings", this);
  auto* layout = new QGridLayout(page);
  layout->addWidget(createMessageProcessingGroup(page), 0, 0);
  layout->addWidget(createActivityLogGroup(page), 0, 1);
  layout->addWidget(createEmailSubjectGroup(page), 1, 0, 1, 2);
  layout->setRowStretch(2, 1);
  return page;
}

QGroupBox* CourierbaySettingsDialog::createMessageProcessingGroup(QWidget* page) {
  auto* group = new QGroupBox(QStringLiteral("Message Processing"), page);
  m_activeCheckBox = createCheckBox(group, "chkActive", QStringLiteral("Active"));
  m_processEmailsCheckBox =
      createCheckBox(group, "chkProcessEmails", QStringLiteral("Process Emails"));
  m_processSMSCheckBox = createCheckBox(group, "chkProcessSMS", QStringLiteral("Process SMS"));
  m_processPushoverCheckBox =
      createCheckBox(group, "chkProcessPushover", QStringLiteral("Process Pushover"));
  m_checkTimeEdit = newNamed<SpinEdit>("edtCheckTime", group, kSpinMinimum, kSpinMaximum,
                                       SpinEdit::Typing::Refused);

  auto* interval = new QHBoxLayout;
  interval->addWidget(label(QStringLiteral("Process Every "), group));
  interval->addWidget(m_checkTimeEdit);
  interval->addWidget(label(QStringLiteral("minutes"), group));
  interval->addStretch();
  auto* layout = new QVBoxLayout(group);
  for (QCheckBox* box :
       {m_activeCheckBox, m_processEmailsCheckBox, m_processSMSCheckBox, m_processPushoverCheckBox})
    layout->addWidget(box);
  layout->addLayout(interval);
  return group;
}

QGroupBox* CourierbaySettingsDialog::createActivityLogGroup(QWidget* page) {
  auto* group = new QGroupBox(QStringLiteral("Activity Log"), page);
  m_detailedLogCheckBox =
      createCheckBox(group, "chkDetailedLog", QStringLiteral("Detailed Activity Log"));
  m_limitLogsCheckBox = createCheckBox(group, "chkLimitLogs", QStringLiteral("Only keep the last"));
  m_maximumLogsEdit = newNamed<SpinEdit>("edtMaximumLogs", group, kSpinMinimum, kSpinMaximum,
                                         SpinEdit::Typing::Refused);
  m_logSMSRequestsCheckBox =
      createCheckBox(group, "chkLogSMSRequests", QStringLiteral("Log SMS Requests"));

  auto* limit = new QHBoxLayout;
  limit->addWidget(m_limitLogsCheckBox);
  limit->addWidget(m_maximumLogsEdit);
  limit->addWidget(label(QStringLiteral("log files"), group));
  limit->addStretch();
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(m_detailedLogCheckBox);
  layout->addLayout(limit);
  layout->addWidget(m_logSMSRequestsCheckBox);
  layout->addStretch();
  return group;
}

QGroupBox* CourierbaySettingsDialog::createEmailSubjectGroup(QWidget* page) {
  m_emailSubjectGroup =
      newNamed<QGroupBox>("grpEmailSubject", QStringLiteral("Email Subject"), page);
  m_emailSubjectItems = new QButtonGroup(m_emailSubjectGroup);
  auto* layout = new QGridLayout(m_emailSubjectGroup);
  const QString items[] = {QStringLiteral("Use Message Subject"),
                           QStringLiteral("Use Custom Subject:"),
                           QStringLiteral("Use Field for Subject:")};
  for (int index = 0; index < 3; ++index) {
    auto* item = new QRadioButton(items[index], m_emailSubjectGroup);
    m_emailSubjectItems->addButton(item, index);
    layout->addWidget(item, index, 0);
  }
  m_emailSubjectItems->button(0)->setChecked(true);

  m_emailSubjectEdit = newNamed<QLineEdit>(
      "edtEmailSubject", QStringLiteral("Message from Ringlark."), m_emailSubjectGroup);
  holdWholeText(m_emailSubjectEdit);
  m_emailSubjectFieldCombo = newNamed<QComboBox>("comEmailSubjectField", m_emailSubjectGroup);
  m_emailSubjectFieldCombo->addItems(
      {QStringLiteral("Caller"), QStringLiteral("Company"), QStringLiteral("Subject")});
  m_emailSubjectFieldCombo->setCurrentIndex(-1);
  layout->addWidget(m_emailSubjectEdit, 1, 1);
  layout->addWidget(m_emailSubjectFieldCombo, 2, 1, Qt::AlignLeft);
  layout->setColumnStretch(1, 1);
  return m_emailSubjectGroup;
}

void CourierbaySettingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_shown) return;
  m_shown = true;
  // From the event loop, so that the window is on screen before any connection error shows.
  QTimer::singleShot(0, this, reported(this, &CourierbaySettingsDialog::loadSettings));
}

std::array<std::pair<QCheckBox*, bool CourierbaySettings::*>, 7>
CourierbaySettingsDialog::checkBoxFields() const {
  using S = CourierbaySettings;
  return {{{m_activeCheckBox, &S::active},
           {m_processEmailsCheckBox, &S::processEmails},
           {m_processSMSCheckBox, &S::processSMS},
           {m_processPushoverCheckBox, &S::processPushover},
           {m_detailedLogCheckBox, &S::detailedLog},
           {m_limitLogsCheckBox, &S::limitLogs},
           {m_logSMSRequestsCheckBox, &S::logSMSRequests}}};
}

// A failed load (no connection, or an error of the server, which goes on to the error report)
// leaves the form's own values, which must not replace the stored settings.
void CourierbaySettingsDialog::loadSettings() {
  HourglassScope hourglass;
  try {
    DatabaseTask task(m_database);
    if (task.connected()) {
      CourierbaySettings settings;
      sayingWhatWasNotDone(QStringLiteral("The settings were not loaded"),
                           [&] { settings = m_database.loadCourierbaySettings().settings; });
      m_loadedSettings = settings;
      m_loaded = true;
      showSettings(settings);
    }
  } catch (...) {
    showLoadFailed();
    throw;
  }
  if (!m_loaded) showLoadFailed();
}

// No setting can be edited or saved; Cancel and Help stay, and so do the template editors and
// the Recreate buttons, which work on files, not on the server's settings.
void CourierbaySettingsDialog::showLoadFailed() {
  m_settingsTabs->widget(pgSettings)->setEnabled(false);
  disableTemplatePaths();
  m_okButton->setEnabled(false);
  m_cancelButton->setDefault(true);
  m_statusLabel->setText(QStringLiteral(
      "The Courierbay settings could not be loaded from the server, so they cannot be changed or "
      "saved. Close this window and try again."));
  m_statusLabel->show();
}

void CourierbaySettingsDialog::showSettings(const CourierbaySettings& settings) {
  for (const auto& [box, field] : checkBoxFields()) box->setChecked(settings.*field);
  m_checkTimeEdit->setValue(settings.processCheckTime);  // the spin edits clamp
  m_maximumLogsEdit->setValue(settings.maximumLogCount);
  setEmailSubjectFormat(settings.emailSubjectFormat);
  m_emailSubjectEdit->setText(settings.emailSubject);
  m_emailSubjectFieldCombo->setCurrentIndex(settings.emailSubjectField);  // out of range: none
  showTemplatePaths(settings);
}

// A stored format without an item leaves every item unchosen.
void CourierbaySettingsDialog::setEmailSubjectFormat(int index) {
  if (QAbstractButton* item = m_emailSubjectItems->button(index)) {
    item->setChecked(true);
    return;
  }
  m_emailSubjectItems->setExclusive(false);
  for (QAbstractButton* item : m_emailSubjectItems->buttons()) item->setChecked(false);
  m_emailSubjectItems->setExclusive(true);
}

CourierbaySettings CourierbaySettingsDialog::settingsFromControls() const {
  CourierbaySettings settings;
  for (const auto& [box, field] : checkBoxFields()) settings.*field = box->isChecked();
  settings.processCheckTime = m_checkTimeEdit->value();
  settings.maximumLogCount = m_maximumLogsEdit->value();
  settings.emailSubjectFormat = m_emailSubjectItems->checkedId();
  settings.emailSubject = m_emailSubjectEdit->text();
  settings.emailSubjectField = m_emailSubjectFieldCombo->currentIndex();
  readTemplatePaths(settings);
  settings.autoRefreshLog = m_loadedSettings.autoRefreshLog;
  settings.autoRefreshMessageQueue = m_loadedSettings.autoRefreshMessageQueue;
  settings.doServiceCheck = m_loadedSettings.doServiceCheck;
  return settings;  // TempDirectory stays empty
}

// Settings that could not be loaded are never saved: the controls would hold the form's own
// values, and the server's settings would be replaced by them unseen.
void CourierbaySettingsDialog::saveSettings() {
  if (!m_loaded) return;
  HourglassScope hourglass;
  DatabaseTask task(m_database);
  if (!task.connected()) return;
  sayingWhatWasNotDone(QStringLiteral("The settings were not saved"),
                       [this] { m_database.saveCourierbaySettings(settingsFromControls()); });
}

// The dialog closes after OK whatever the save did, also when the server refused it.
void CourierbaySettingsDialog::saveAndClose() {
  try {
    saveSettings();
  } catch (...) {
    accept();
    throw;
  }
  accept();
}

void CourierbaySettingsDialog::showHelp() {
  showHelpTopic(m_settingsTabs->currentIndex() == pgSettings ? QStringLiteral("Courierbay-Settings")
                                                             : QStringLiteral("Message_Templates"));
}
