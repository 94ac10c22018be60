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
#include "widgets/WindowPlacement.h"

namespace {

constexpr int kWidth = 586;
constexpr int kHeight = 449;
constexpr int kNumberWidth = 100;
constexpr qint32 kLowestPort = 0;
constexpr qint32 kHighestPort = 65535;
// The registry value's choices besides "absent" (the empty item).
constexpr int kLowestIRPStackSize = 15;
constexpr int kHighestIRPStackSize = 30;

QLineEdit* ReadOnlyEdit(const char* name, QWidget* parent) {
  auto* edit = NewNamed<QLineEdit>(name, parent);
  edit->setReadOnly(true);
  return edit;
}

NumericEdit* PortEdit(const char* name, QWidget* parent) {
  auto* edit = NewNamed<NumericEdit>(name, parent, kLowestPort, kHighestPort);
  edit->setMaximumWidth(kNumberWidth);
  return edit;
}

NumericEdit* NumberEdit(const char* name, QWidget* parent) {
  auto* edit = NewNamed<NumericEdit>(name, parent);
  edit->setMaximumWidth(kNumberWidth);
  return edit;
}

QCheckBox* CheckBox(const char* name, const char* caption, QWidget* parent) {
  return NewNamed<QCheckBox>(name, QString::fromLatin1(caption), parent);
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  return NewNamed<QPushButton>(name, QString::fromLatin1(caption), parent);
}

}  // namespace

ServerSettingsDialog::ServerSettingsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Server Settings"));
  setFixedSize(kWidth, kHeight);
  pgcSettings = NewNamed<QTabWidget>("pgcSettings", this);
  tabServerSettings = NewServerSettingsTab();
  tabSupportUseOnly = NewSupportUseOnlyTab();
  pgcSettings->addTab(tabServerSettings, QStringLiteral("Server Settings"));
  pgcSettings->addTab(tabSupportUseOnly, QStringLiteral("Support Use Only"));

  const DialogButtons buttons = NewDialogButtons(this);
  auto* btnScanIP = Button("btnScanIP", "Scan IP", this);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(pgcSettings, 1);
  layout->addLayout(StackedButtons({buttons.btnOk, buttons.btnCancel, btnScanIP, buttons.btnHelp}));
  CentreOnScreen(this);

  connect(buttons.btnOk, &QPushButton::clicked, this,
          Reported(this, &ServerSettingsDialog::btnOkClick));
  connect(buttons.btnHelp, &QPushButton::clicked, this,
          Reported(this, &ServerSettingsDialog::btnHelpClick));
  connect(btnScanIP, &QPushButton::clicked, this,
          Reported(this, &ServerSettingsDialog::btnScanIPClick));
  connect(btnDeleteOverride, &QPushButton::clicked, this,
          Reported(this, &ServerSettingsDialog::btnDeleteOverrideClick));
  connect(btnFileIOBuffering, &QPushButton::clicked, this,
          Reported(this, &ServerSettingsDialog::btnFileIOBufferingClick));
  connect(btnViewSQLPerformanceLogs, &QPushButton::clicked, this,
          Reported(this, [this] { ShowModalDialog<SQLPerformanceLogDialog>(ServerIPAddress()); }));
}

QWidget* ServerSettingsDialog::NewServerSettingsTab() {
  auto* tab = NewNamed<QWidget>("tabServerSettings");
  auto* introduction = NewRichLabel(
      "HTMLabel1",
      "The <B>Override IP Address</B> field should be <B>blank</B>, unless you are overriding the "
      "Server or Host PC's IP Address.  <BR><BR>The only time you should enter an IP Address in "
      "this field is if there are <B>multiple IP Addresses</B> on this machine and you want to "
      "specify which one Ringlark 5 Server should use.",
      tab);
  edtDetectedIPAddress = ReadOnlyEdit("edtDetectedIPAddress", tab);
  edtOverrideServerIP = NewNamed<QLineEdit>("edtOverrideServerIP", tab);
  btnDeleteOverride = Button("btnDeleteOverride", "Delete Override", tab);
  edtServerPort = PortEdit("edtServerPort", tab);
  edtNotificationsPort = PortEdit("edtNotificationsPort", tab);
  edtServerFolder = ReadOnlyEdit("edtServerFolder", tab);
  btnFileIOBuffering = Button("btnFileIOBuffering", "Performance Boost", tab);
  chkActivityLogs = CheckBox("chkActivityLogs", "Activity Logs", tab);
  lblStatus = NewNamed<QLabel>("lblStatus", tab);
  lblStatus->setAlignment(Qt::AlignCenter);
  lblStatus->setWordWrap(true);
  lblStatus->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

  auto* overrideRow = new QHBoxLayout;
  overrideRow->addWidget(edtOverrideServerIP, 1);
  overrideRow->addWidget(btnDeleteOverride);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Detected IP Address:"), edtDetectedIPAddress);
  form->addRow(QStringLiteral("Override IP Address:"), overrideRow);
  form->addRow(QStringLiteral("Server Port:"), edtServerPort);
  form->addRow(QStringLiteral("Notifications Port:"), edtNotificationsPort);
  form->addRow(QStringLiteral("Server Folder:"), edtServerFolder);
  auto* boostRow = new QHBoxLayout;
  boostRow->addWidget(btnFileIOBuffering);
  boostRow->addStretch();
  form->addRow(QString(), boostRow);
  form->addRow(QString(), chkActivityLogs);
  auto* column = new QVBoxLayout(tab);
  column->addWidget(introduction);
  column->addLayout(form);
  column->addStretch();
  column->addWidget(lblStatus);
  return tab;
}

QWidget* ServerSettingsDialog::NewSupportUseOnlyTab() {
  auto* tab = NewNamed<QWidget>("tabSupportUseOnly");
  edtSessionTimeout = NumberEdit("edtSessionTimeout", tab);
  edtDeadSessionExpiration = NumberEdit("edtDeadSessionExpiration", tab);
  edtDeadSessionInterval = NumberEdit("edtDeadSessionInterval", tab);
  edtMaximumDeadSessions = NumberEdit("edtMaximumDeadSessions", tab);
  edtSessionCacheSize = NumberEdit("edtSessionCacheSize", tab);
  chkServerTrace = CheckBox("chkServerTrace", "Remote Trace", tab);
  chkCacheModules = CheckBox("chkCacheModules", "Cache Modules", tab);
  chkLogSQLPerformance = CheckBox("chkLogSQLPerformance", "Log SQL Performance", tab);
  btnViewSQLPerformanceLogs = Button("btnViewSQLPerformanceLogs", "View", tab);

  auto* logRow = new QHBoxLayout;
  logRow->addWidget(chkLogSQLPerformance);
  logRow->addWidget(btnViewSQLPerformanceLogs);
  logRow->addStretch();
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Session Timeout:"), edtSessionTimeout);
  form->addRow(QStringLiteral("Dead Session Expiration:"), edtDeadSessionExpiration);
  form->addRow(QStringLiteral("Dead Session Interval:"), edtDeadSessionInterval);
  form->addRow(QStringLiteral("Maximum Dead Sessions:"), edtMaximumDeadSessions);
  form->addRow(QStringLiteral("Thread Cache Size: "), edtSessionCacheSize);
  form->addRow(QString(), chkServerTrace);
  form->addRow(QString(), chkCacheModules);
  form->addRow(QString(), logRow);
  auto* column = new QVBoxLayout(tab);
  column->addLayout(form);
  column->addWidget(NewRegistryGroup(tab));
  column->addStretch();
  return tab;
}

QWidget* ServerSettingsDialog::NewRegistryGroup(QWidget* parent) {
  auto* group = NewNamed<QGroupBox>("grpRegistry", QStringLiteral("Registry Settings"), parent);
  auto* description =
      NewRichLabel("htmDescription",
                   "These settings are Windows Operating System settings and should "
                   "not be changed unless you know what you are doing.",
                   group);
  cmbIRPStackSize = NewNamed<QComboBox>("cmbIRPStackSize", group);
  cmbIRPStackSize->addItem(QString());
  for (int size = kLowestIRPStackSize; size <= kHighestIRPStackSize; ++size)
    cmbIRPStackSize->addItem(QString::number(size));
  cmbIRPStackSize->setCurrentIndex(-1);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("I/O Request Packets (IRP) Stack Size:"), cmbIRPStackSize);
  auto* column = new QVBoxLayout(group);
  column->addWidget(description);
  column->addLayout(form);
  return group;
}
