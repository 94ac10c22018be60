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

#include "common/CommonMethods.h"
#include "common/Globals.h"
#include "database/ProductDatabase.h"
#include "widgets/DatabaseTask.h"
#include "widgets/NamedWidget.h"
#include "widgets/NumericEdits.h"
#include "widgets/Reported.h"
#include "widgets/ScreenCursor.h"
#include "widgets/SettingBinding.h"
#include "widgets/WindowPlacement.h"

namespace {

constexpr int kClientWidth = 817;
constexpr int kClientHeight = 493;
constexpr int kSpinMinimum = 1;
constexpr int kSpinMaximum = 100;
enum Page { pgSettings = 0, pgTemplates = 1 };

QLabel* Label(const QString& text, QWidget* parent) {
  return new QLabel(text, parent);
}

}  // namespace

CourierbaySettingsDialog::CourierbaySettingsDialog(QWidget* parent)
    : QDialog(parent),
      m_defaultTemplateFolder(GetSettingsFolder() + QStringLiteral("\\Templates")),
      m_loadedSettings(DefaultCourierbaySettings()) {
  setWindowTitle(QStringLiteral("Courierbay Settings"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientWidth, kClientHeight);

  pgcSettings = NewNamed<QTabWidget>("pgcSettings", this);
  pgcSettings->addTab(CreateSettingsPage(), QStringLiteral("Settings"));
  pgcSettings->addTab(CreateTemplatesPage(), QStringLiteral("Templates"));
  pgcSettings->setCurrentIndex(pgSettings);

  btnOk = NewNamed<QPushButton>("btnOk", QStringLiteral("OK"), this);
  btnOk->setDefault(true);
  btnCancel = NewNamed<QPushButton>("btnCancel", QStringLiteral("Cancel"), this);
  btnHelp = NewNamed<QPushButton>("btnHelp", QStringLiteral("Help"), this);
  connect(btnOk, &QPushButton::clicked, this,
          Reported(this, &CourierbaySettingsDialog::btnOkClick));
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this,
          Reported(this, &CourierbaySettingsDialog::btnHelpClick));

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnHelp);
  buttons->addStretch();
  lblStatus = NewNamed<QLabel>("lblStatus", this);
  lblStatus->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  lblStatus->setWordWrap(true);
  lblStatus->hide();
  auto* pages = new QVBoxLayout;
  pages->addWidget(pgcSettings, 1);
  pages->addWidget(lblStatus);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(pages, 1);
  layout->addLayout(buttons);
  CentreOnMainWindow(this);
}

QCheckBox* CourierbaySettingsDialog::CreateCheckBox(QWidget* parent, const char* name,
                                                    const QString& caption) {
  auto* box = NewNamed<QCheckBox>(name, caption, parent);
  return box;
}

QWidget* CourierbaySettingsDialog::CreateSettingsPage() {
  auto* page = NewNamed<QWidget>("tabSettings", this);
  auto* layout = new QGridLayout(page);
  layout->addWidget(CreateMessageProcessingGroup(page), 0, 0);
  layout->addWidget(CreateActivityLogGroup(page), 0, 1);
  layout->addWidget(CreateEmailSubjectGroup(page), 1, 0, 1, 2);
  layout->setRowStretch(2, 1);
  return page;
}

QGroupBox* CourierbaySettingsDialog::CreateMessageProcessingGroup(QWidget* page) {
  auto* group = new QGroupBox(QStringLiteral("Message Processing"), page);
  chkActive = CreateCheckBox(group, "chkActive", QStringLiteral("Active"));
  chkProcessEmails = CreateCheckBox(group, "chkProcessEmails", QStringLiteral("Process Emails"));
  chkProcessSMS = CreateCheckBox(group, "chkProcessSMS", QStringLiteral("Process SMS"));
  chkProcessPushover =
      CreateCheckBox(group, "chkProcessPushover", QStringLiteral("Process Pushover"));
  edtCheckTime = NewNamed<SpinEdit>("edtCheckTime", group, kSpinMinimum, kSpinMaximum,
                                    SpinEdit::Typing::Refused);

  auto* interval = new QHBoxLayout;
  interval->addWidget(Label(QStringLiteral("Process Every "), group));
  interval->addWidget(edtCheckTime);
  interval->addWidget(Label(QStringLiteral("minutes"), group));
  interval->addStretch();
  auto* layout = new QVBoxLayout(group);
  for (QCheckBox* box : {chkActive, chkProcessEmails, chkProcessSMS, chkProcessPushover})
    layout->addWidget(box);
  layout->addLayout(interval);
  return group;
}

QGroupBox* CourierbaySettingsDialog::CreateActivityLogGroup(QWidget* page) {
  auto* group = new QGroupBox(QStringLiteral("Activity Log"), page);
  chkDetailedLog = CreateCheckBox(group, "chkDetailedLog", QStringLiteral("Detailed Activity Log"));
  chkLimitLogs = CreateCheckBox(group, "chkLimitLogs", QStringLiteral("Only keep the last"));
  edtMaximumLogs = NewNamed<SpinEdit>("edtMaximumLogs", group, kSpinMinimum, kSpinMaximum,
                                      SpinEdit::Typing::Refused);
  chkLogSMSRequests =
      CreateCheckBox(group, "chkLogSMSRequests", QStringLiteral("Log SMS Requests"));

  auto* limit = new QHBoxLayout;
  limit->addWidget(chkLimitLogs);
  limit->addWidget(edtMaximumLogs);
  limit->addWidget(Label(QStringLiteral("log files"), group));
  limit->addStretch();
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(chkDetailedLog);
  layout->addLayout(limit);
  layout->addWidget(chkLogSMSRequests);
  layout->addStretch();
  return group;
}

QGroupBox* CourierbaySettingsDialog::CreateEmailSubjectGroup(QWidget* page) {
  grpEmailSubject = NewNamed<QGroupBox>("grpEmailSubject", QStringLiteral("Email Subject"), page);
  m_emailSubjectItems = new QButtonGroup(grpEmailSubject);
  auto* layout = new QGridLayout(grpEmailSubject);
  const QString items[] = {QStringLiteral("Use Message Subject"),
                           QStringLiteral("Use Custom Subject:"),
                           QStringLiteral("Use Field for Subject:")};
  for (int index = 0; index < 3; ++index) {
    auto* item = new QRadioButton(items[index], grpEmailSubject);
    m_emailSubjectItems->addButton(item, index);
    layout->addWidget(item, index, 0);
  }
  m_emailSubjectItems->button(0)->setChecked(true);

  edtEmailSubject = NewNamed<QLineEdit>("edtEmailSubject", QStringLiteral("Message from Ringlark."),
                                        grpEmailSubject);
  HoldWholeText(edtEmailSubject);
  comEmailSubjectField = NewNamed<QComboBox>("comEmailSubjectField", grpEmailSubject);
  comEmailSubjectField->addItems(
      {QStringLiteral("Caller"), QStringLiteral("Company"), QStringLiteral("Subject")});
  comEmailSubjectField->setCurrentIndex(-1);
  layout->addWidget(edtEmailSubject, 1, 1);
  layout->addWidget(comEmailSubjectField, 2, 1, Qt::AlignLeft);
  layout->setColumnStretch(1, 1);
  return grpEmailSubject;
}

void CourierbaySettingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_shown) return;
  m_shown = true;
  // From the event loop, so that the window is on screen before any connection error shows.
  QTimer::singleShot(0, this, Reported(this, &CourierbaySettingsDialog::LoadSettings));
}

std::array<std::pair<QCheckBox*, bool CourierbaySettings::*>, 7>
CourierbaySettingsDialog::CheckBoxFields() const {
  using S = CourierbaySettings;
  return {{{chkActive, &S::Active},
           {chkProcessEmails, &S::ProcessEmails},
           {chkProcessSMS, &S::ProcessSMS},
           {chkProcessPushover, &S::ProcessPushover},
           {chkDetailedLog, &S::DetailedLog},
           {chkLimitLogs, &S::LimitLogs},
           {chkLogSMSRequests, &S::LogSMSRequests}}};
}

// A failed load (no connection, or an error of the server, which goes on to the error report)
// leaves the form's own values, which must not replace the stored settings.
void CourierbaySettingsDialog::LoadSettings() {
  HourglassScope hourglass;
  try {
    DatabaseTask task;
    if (task.Connected()) {
      CourierbaySettings settings;
      bool defaultSettings = false;
      dmMain->LoadCourierbaySettings(settings, defaultSettings);
      m_loadedSettings = settings;
      m_loaded = true;
      ShowSettings(settings);
    }
  } catch (...) {
    ShowLoadFailed();
    throw;
  }
  if (!m_loaded) ShowLoadFailed();
}

// No setting can be edited or saved; Cancel and Help stay, and so do the template editors and
// the Recreate buttons, which work on files, not on the server's settings.
void CourierbaySettingsDialog::ShowLoadFailed() {
  pgcSettings->widget(pgSettings)->setEnabled(false);
  DisableTemplatePaths();
  btnOk->setEnabled(false);
  btnCancel->setDefault(true);
  lblStatus->setText(QStringLiteral(
      "The Courierbay settings could not be loaded from the server, so they cannot be changed or "
      "saved. Close this window and try again."));
  lblStatus->show();
}

void CourierbaySettingsDialog::ShowSettings(const CourierbaySettings& ASettings) {
  for (const auto& [box, field] : CheckBoxFields()) box->setChecked(ASettings.*field);
  edtCheckTime->setValue(ASettings.ProcessCheckTime);  // the spin edits clamp
  edtMaximumLogs->setValue(ASettings.MaximumLogCount);
  SetEmailSubjectFormat(ASettings.EmailSubjectFormat);
  edtEmailSubject->setText(ASettings.EmailSubject);
  comEmailSubjectField->setCurrentIndex(ASettings.EmailSubjectField);  // out of range: none
  ShowTemplatePaths(ASettings);
}

// A stored format without an item leaves every item unchosen.
void CourierbaySettingsDialog::SetEmailSubjectFormat(int index) {
  if (QAbstractButton* item = m_emailSubjectItems->button(index)) {
    item->setChecked(true);
    return;
  }
  m_emailSubjectItems->setExclusive(false);
  for (QAbstractButton* item : m_emailSubjectItems->buttons()) item->setChecked(false);
  m_emailSubjectItems->setExclusive(true);
}

CourierbaySettings CourierbaySettingsDialog::SettingsFromControls() const {
  CourierbaySettings settings;
  for (const auto& [box, field] : CheckBoxFields()) settings.*field = box->isChecked();
  settings.ProcessCheckTime = edtCheckTime->value();
  settings.MaximumLogCount = edtMaximumLogs->value();
  settings.EmailSubjectFormat = m_emailSubjectItems->checkedId();
  settings.EmailSubject = edtEmailSubject->text();
  settings.EmailSubjectField = comEmailSubjectField->currentIndex();
  ReadTemplatePaths(settings);
  settings.AutoRefreshLog = m_loadedSettings.AutoRefreshLog;
  settings.AutoRefreshMessageQueue = m_loadedSettings.AutoRefreshMessageQueue;
  settings.DoServiceCheck = m_loadedSettings.DoServiceCheck;
  return settings;  // TempDirectory stays empty
}

// Settings that could not be loaded are never saved: the controls would hold the form's own
// values, and the server's settings would be replaced by them unseen.
void CourierbaySettingsDialog::SaveSettings() {
  if (!m_loaded) return;
  HourglassScope hourglass;
  DatabaseTask task;
  if (task.Connected()) dmMain->SaveCourierbaySettings(SettingsFromControls());
}

// The dialog closes after OK whatever the save did, also when the server refused it.
void CourierbaySettingsDialog::btnOkClick() {
  try {
    SaveSettings();
  } catch (...) {
    accept();
    throw;
  }
  accept();
}

void CourierbaySettingsDialog::btnHelpClick() {
  ShowHelpTopic(pgcSettings->currentIndex() == pgSettings ? QStringLiteral("Courierbay-Settings")
                                                          : QStringLiteral("Message_Templates"));
}
