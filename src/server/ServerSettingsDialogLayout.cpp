// The server settings dialog's controls: two tabs beside a column of buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "diagnostics/SQLPerformanceLogDialog.h"
#include "server/ServerSettingsDialog.h"
#include "widgets/DialogButtons.h"
#include "widgets/ModalDialog.h"
#include "widgets/NamedWidget.h"
#include "widgets/NumericEdits.h"
#include "widgets/Reported.h"
#include "widgets/RichLabel.h"

namespace {

constexpr int kWidth = 586;
constexpr int kHeight = 449;
constexpr int kNumberWidth = 100;
constexpr qint32 kLowestPort = 0;
constexpr qint32 kHighestPort = 65535;
// The registry value's choices besides "absent" (the empty item).
constexpr int kLowestIRPStackSize = 15;
constexpr int kHighestIRPStackSize = 30;

QLineEdit* readOnlyEdit(const char* name, QWidget* parent) {
  auto* edit = newNamed<QLineEdit>(name, parent);
  edit->setReadOnly(true);
  return edit;
}

NumericEdit* portEdit(const char* name, QWidget* parent) {
  auto* edit = newNamed<NumericEdit>(name, parent, kLowestPort, kHighestPort);
  edit->setMaximumWidth(kNumberWidth);
  return edit;
}

NumericEdit* numberEdit(const char* name, QWidget* parent) {
  auto* edit = newNamed<NumericEdit>(name, parent);
  edit->setMaximumWidth(kNumberWidth);
  return edit;
}

QCheckBox* checkBox(const char* name, const char* caption, QWidget* parent) {
  return newNamed<QCheckBox>(name, QString::fromLatin1(caption), parent);
}

QPushButton* button(const char* name, const char* caption, QWidget* parent) {
  return newNamed<QPushButton>(name, QString::fromLatin1(caption), parent);
}

}  // namespace

ServerSettingsDialog::ServerSettingsDialog(ProductDatabase& database, QWidget* parent)
    : QDialog(parent), m_database(database) {
  setWindowTitle(QStringLiteral("Server Settings"));
  setFixedSize(kWidth, kHeight);
  m_settingsTabs = newNamed<QTabWidget>("pgcSettings", this);
  m_serverSettingsPage = newServerSettingsTab();
  m_supportUseOnlyPage = newSupportUseOnlyTab();
  m_settingsTabs->addTab(m_serverSettingsPage, QStringLiteral("Server Settings"));
  m_settingsTabs->addTab(m_supportUseOnlyPage, QStringLiteral("Support Use Only"));

  const DialogButtons buttons(this);
  auto* scanButton = button("btnScanIP", "Scan IP", this);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_settingsTabs, 1);
  layout->addLayout(buttons.column(scanButton));

  connect(buttons.ok(), &QPushButton::clicked, this,
          reported(this, &ServerSettingsDialog::saveAndClose));
  connect(buttons.help(), &QPushButton::clicked, this,
          reported(this, &ServerSettingsDialog::showHelp));
  connect(scanButton, &QPushButton::clicked, this,
          reported(this, &ServerSettingsDialog::rescanIPAddresses));
  connect(m_deleteOverrideButton, &QPushButton::clicked, this,
          reported(this, &ServerSettingsDialog::deleteOverride));
  connect(m_fileIOBufferingButton, &QPushButton::clicked, this,
          reported(this, &ServerSettingsDialog::editBufferSettings));
  connect(m_viewSQLPerformanceLogsButton, &QPushButton::clicked, this,
          reported(this, [this] { showModalDialog<SQLPerformanceLogDialog>(serverIPAddress()); }));
}

QWidget* ServerSettingsDialog::newServerSettingsTab() {
  auto* tab = newNamed<QWidget>("tabServerSettings");
  auto* introduction = newRichLabel(
      "HTMLabel1",
      "The <B>Override IP Address</B> field should be <B>blank</B>, unless you are overriding the "
      "Server or Host PC's IP Address.  <BR><BR>The only time you should enter an IP Address in "
      "this field is if there are <B>multiple IP Addresses</B> on this machine and you want to "
      "specify which one Ringlark 5 Server should use.",
      tab);
  m_detectedIPAddressEdit = readOnlyEdit("edtDetectedIPAddress", tab);
  m_overrideServerIPEdit = newNamed<QLineEdit>("edtOverrideServerIP", tab);
  m_overrideServerIPEdit->setAccessibleName(QStringLiteral("Override IP Address"));
  m_deleteOverrideButton = button("btnDeleteOverride", "Delete Override", tab);
  m_serverPortEdit = portEdit("edtServerPort", tab);
  m_notificationsPortEdit = portEdit("edtNotificationsPort", tab);
  m_serverFolderEdit = readOnlyEdit("edtServerFolder", tab);
  m_fileIOBufferingButton = button("btnFileIOBuffering", "Performance Boost", tab);
  m_activityLogsCheckBox = checkBox("chkActivityLogs", "Activity Logs", tab);
  m_statusLabel = newNamed<QLabel>("lblStatus", tab);
  m_statusLabel->setAlignment(Qt::AlignCenter);
  m_statusLabel->setWordWrap(true);
  m_statusLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

  auto* overrideRow = new QHBoxLayout;
  overrideRow->addWidget(m_overrideServerIPEdit, 1);
  overrideRow->addWidget(m_deleteOverrideButton);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Detected IP Address:"), m_detectedIPAddressEdit);
  form->addRow(QStringLiteral("Override IP Address:"), overrideRow);
  form->addRow(QStringLiteral("Server Port:"), m_serverPortEdit);
  form->addRow(QStringLiteral("Notifications Port:"), m_notificationsPortEdit);
  form->addRow(QStringLiteral("Server Folder:"), m_serverFolderEdit);
  auto* boostRow = new QHBoxLayout;
  boostRow->addWidget(m_fileIOBufferingButton);
  boostRow->addStretch();
  form->addRow(QString(), boostRow);
  form->addRow(QString(), m_activityLogsCheckBox);
  auto* column = new QVBoxLayout(tab);
  column->addWidget(introduction);
  column->addLayout(form);
  column->addStretch();
  column->addWidget(m_statusLabel);
  return tab;
}

QWidget* ServerSettingsDialog::newSupportUseOnlyTab() {
  auto* tab = newNamed<QWidget>("tabSupportUseOnly");
  m_sessionTimeoutEdit = numberEdit("edtSessionTimeout", tab);
  m_deadSessionExpirationEdit = numberEdit("edtDeadSessionExpiration", tab);
  m_deadSessionIntervalEdit = numberEdit("edtDeadSessionInterval", tab);
  m_maximumDeadSessionsEdit = numberEdit("edtMaximumDeadSessions", tab);
  m_sessionCacheSizeEdit = numberEdit("edtSessionCacheSize", tab);
  m_serverTraceCheckBox = checkBox("chkServerTrace", "Remote Trace", tab);
  m_cacheModulesCheckBox = checkBox("chkCacheModules", "Cache Modules", tab);
  m_logSQLPerformanceCheckBox = checkBox("chkLogSQLPerformance", "Log SQL Performance", tab);
  m_viewSQLPerformanceLogsButton = button("btnViewSQLPerformanceLogs", "View", tab);

  auto* logRow = new QHBoxLayout;
  logRow->addWidget(m_logSQLPerformanceCheckBox);
  logRow->addWidget(m_viewSQLPerformanceLogsButton);
  logRow->addStretch();
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Session Timeout:"), m_sessionTimeoutEdit);
  form->addRow(QStringLiteral("Dead Session Expiration:"), m_deadSessionExpirationEdit);
  form->addRow(QStringLiteral("Dead Session Interval:"), m_deadSessionIntervalEdit);
  form->addRow(QStringLiteral("Maximum Dead Sessions:"), m_maximumDeadSessionsEdit);
  form->addRow(QStringLiteral("Thread Cache Size: "), m_sessionCacheSizeEdit);
  form->addRow(QString(), m_serverTraceCheckBox);
  form->addRow(QString(), m_cacheModulesCheckBox);
  form->addRow(QString(), logRow);
  auto* column = new QVBoxLayout(tab);
  column->addLayout(form);
  column->addWidget(newRegistryGroup(tab));
  column->addStretch();
  return tab;
}

QWidget* ServerSettingsDialog::newRegistryGroup(QWidget* parent) {
  auto* group = newNamed<QGroupBox>("grpRegistry", QStringLiteral("Registry Settings"), parent);
  auto* description =
      newRichLabel("htmDescription",
                   "These settings are Windows Operating System settings and should "
                   "not be changed unless you know what you are doing.",
                   group);
  m_irpStackSizeCombo = newNamed<QComboBox>("cmbIRPStackSize", group);
  m_irpStackSizeCombo->addItem(QString());
  for (int size = kLowestIRPStackSize; size <= kHighestIRPStackSize; ++size)
    m_irpStackSizeCombo->addItem(QString::number(size));
  m_irpStackSizeCombo->setCurrentIndex(-1);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("I/O Request Packets (IRP) Stack Size:"), m_irpStackSizeCombo);
  auto* column = new QVBoxLayout(group);
  column->addWidget(description);
  column->addLayout(form);
  return group;
}
