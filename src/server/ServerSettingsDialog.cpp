#include "server/ServerSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <memory>

#include "common/CommonMethods.h"
#include "common/Globals.h"
#include "common/SettingKeys.h"
#include "common/SettingsFiles.h"
#include "database/DatabaseError.h"
#include "database/ProductDatabase.h"
#include "platform/OsError.h"
#include "platform/WindowsHost.h"
#include "server/MultipleIPAddressesDialog.h"
#include "server/ServerBufferSettingsDialog.h"
#include "widgets/DatabaseTask.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ModalDialog.h"
#include "widgets/NumericEdits.h"
#include "widgets/Reported.h"
#include "widgets/ScreenCursor.h"
#include "widgets/SettingBinding.h"

namespace {

const QString kUnableToConnect =
    QStringLiteral("Unable to connect to Server to retrieve information.");

// The Windows file-sharing (server) service's parameters.
const std::wstring kLanmanServerParameters =
    L"SYSTEM\\CurrentControlSet\\Services\\LanmanServer\\Parameters";
const std::wstring kIRPStackSize = L"IRPStackSize";

// The key opened for full access without creating it; none when it does not open (it is
// missing, or the user may not change it).
std::unique_ptr<platform::RegistryKey> OpenLanmanServerParameters() {
  try {
    return platform::host().openLocalMachineKey(kLanmanServerParameters, platform::kKeyAllAccess);
  } catch (const platform::OsError&) {
    return nullptr;
  }
}

}  // namespace

// Everything is loaded when the dialog is first shown, not when it is created.
void ServerSettingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_shown) return;
  m_shown = true;
  FormShow();
}

void ServerSettingsDialog::FormShow() {
  LoadSettings();
  LoadRegistrySettings();
  btnDeleteOverride->setEnabled(!GetOverrideIPAddress().isEmpty());
  // From the event loop, so that the window is on screen (and painted) before the server is
  // asked and any error comes up over it.
  QTimer::singleShot(0, this, Reported(this, &ServerSettingsDialog::SyncSQLLogging));
}

// Brings the server's statement logging into line with the stored setting.
void ServerSettingsDialog::SyncSQLLogging() {
  if (chkLogSQLPerformance->isChecked())
    EnableSQLLogging();
  else
    DisableSQLLogging();
}

// The server's settings on this computer, in the order they are written. The override address
// is stored empty when none is given: the detected address has a field of its own, and showing it
// here as well would make OK store it as an override the user never chose.
SettingBindings ServerSettingsDialog::Settings() {
  return {
      {keys::ServerIPAddress, edtOverrideServerIP},
      {keys::ServerPort, edtServerPort},
      {keys::NotificationsPort, edtNotificationsPort},
      {keys::ServerDeadSessionExpiration, edtDeadSessionExpiration},
      {keys::ServerDeadSessionInterval, edtDeadSessionInterval},
      {keys::ServerMaxDeadSessions, edtMaximumDeadSessions},
      {keys::ServerSessionTimeout, edtSessionTimeout},
      {keys::ServerThreadCacheSize, edtSessionCacheSize},
      {keys::ServerTrace, chkServerTrace},
      {keys::CacheModules, chkCacheModules},
      {keys::ServerActivityLogs, chkActivityLogs},
      {keys::LogSQLPerformance, chkLogSQLPerformance},
  };
}

void ServerSettingsDialog::LoadSettings() {
  edtDetectedIPAddress->setText(GetLocalIPAddress());
  SettingBindings shown = Settings();
  shown.emplace_back(keys::BaseFolder, edtServerFolder);  // shown only
  LoadSettingsInto(shown);
  m_serverIPAddress = edtOverrideServerIP->text().trimmed().isEmpty() ? GetLocalIPAddress()
                                                                      : edtOverrideServerIP->text();
}

// A stored number outside the list selects nothing. A value of another type than a number is
// reported and selects nothing either, so that OK leaves it as it is.
void ServerSettingsDialog::LoadRegistrySettings() {
  const std::unique_ptr<platform::RegistryKey> key = OpenLanmanServerParameters();
  if (!key) return;
  try {
    const std::optional<std::uint32_t> size = key->readDword(kIRPStackSize);
    cmbIRPStackSize->setCurrentIndex(size ? cmbIRPStackSize->findText(QString::number(*size)) : 0);
  } catch (const platform::OsError& error) {
    ShowError(QStringLiteral("Unable to read the registry value IRPStackSize."),
              QString::fromUtf8(error.what()));
  }
}

QString ServerSettingsDialog::GetOverrideIPAddress() {
  const QString stored = ReadSetting<QString>(keys::ServerIPAddress);
  return stored.trimmed().isEmpty() ? QString() : stored + QStringLiteral(" (OVERRIDE)");
}

void ServerSettingsDialog::EnableSQLLogging() {
  SwitchSQLLogging(ServerInterface::qryEnableSQLLogging(), true);
}

void ServerSettingsDialog::DisableSQLLogging() {
  SwitchSQLLogging(ServerInterface::qryDisableSQLLogging(), false);
}

// A failed connect has shown its own error box already; the status line says what it meant.
void ServerSettingsDialog::SwitchSQLLogging(const ServerCall& statement, bool showStatementError) {
  DatabaseTask task;
  if (!task.Connected()) {
    SetStatus(kUnableToConnect);
    return;
  }
  try {
    dmMain->ExecSQL(statement);
  } catch (const DatabaseError& error) {
    if (showStatementError) SetStatus(QString::fromUtf8(error.what()));
  }
}

void ServerSettingsDialog::SetStatus(const QString& text) {
  lblStatus->setText(text);
  lblStatus->repaint();
}

void ServerSettingsDialog::SaveServerConfiguration() {
  WriteSetting(keys::ConfigurationServerIPAddress, edtOverrideServerIP->text());
}

void ServerSettingsDialog::SaveSettings() {
  SaveSettingsFrom(Settings());
}

// Without a selected item (a stored number outside the list, or a value that could not be read)
// the value is left as it is: there is nothing the user chose.
void ServerSettingsDialog::SaveRegistrySettings() {
  const std::unique_ptr<platform::RegistryKey> key = OpenLanmanServerParameters();
  if (!key || cmbIRPStackSize->currentIndex() < 0) return;
  const QString size = cmbIRPStackSize->currentText().trimmed();
  if (!size.isEmpty()) {
    key->writeDword(kIRPStackSize, size.toUInt());
    return;
  }
  try {
    key->deleteValue(kIRPStackSize);
  } catch (const platform::OsError& error) {
    if (error.code() != platform::kErrorFileNotFound) throw;  // already absent
  }
}

std::optional<QString> ServerSettingsDialog::ScanIPAddresses() {
  HourglassScope hourglass;
  const QStringList addresses = GetHostIPv4Addresses();
  if (addresses.size() < 2) {
    ShowInformation(QStringLiteral("No other IP addresses were found for this computer."));
    return std::nullopt;
  }
  MultipleIPAddressesDialog chooser(addresses, edtOverrideServerIP->text(), this);
  chooser.exec();
  return chooser.SelectedAddress();
}

// Values the server could not use are refused before anything is written: the field is shown
// with the reason. Ports above the highest are brought down when the field is left.
bool ServerSettingsDialog::InputsCanWork() {
  const QString address = edtOverrideServerIP->text().trimmed();
  const struct {
    QWidget* field;
    bool works;
    QString reason;
  } checks[] = {
      {edtOverrideServerIP, address.isEmpty() || IsDottedIPv4Address(address),
       QStringLiteral("\"%1\" is not an IPv4 address. Type the Override IP Address as four "
                      "numbers from 0 to 255 apart by dots (for example 192.168.1.20), or leave "
                      "it empty to use this computer's address.")
           .arg(address)},
      {edtServerPort, edtServerPort->Value() >= 1,
       QStringLiteral("The Server Port must be a number from 1 to 65535.")},
      {edtNotificationsPort, edtNotificationsPort->Value() >= 1,
       QStringLiteral("The Notifications Port must be a number from 1 to 65535.")},
      {edtSessionTimeout, edtSessionTimeout->Value() >= 0,
       QStringLiteral("The Session Timeout cannot be negative.")},
      {edtDeadSessionExpiration, edtDeadSessionExpiration->Value() >= 0,
       QStringLiteral("The Dead Session Expiration cannot be negative.")},
      {edtDeadSessionInterval, edtDeadSessionInterval->Value() >= 0,
       QStringLiteral("The Dead Session Interval cannot be negative.")},
  };
  for (const auto& check : checks) {
    if (check.works) continue;
    pgcSettings->setCurrentWidget(tabServerSettings->isAncestorOf(check.field) ? tabServerSettings
                                                                               : tabSupportUseOnly);
    ShowError(check.reason);
    check.field->setFocus();
    return false;
  }
  return true;
}

void ServerSettingsDialog::btnOkClick() {
  if (!InputsCanWork()) return;
  SaveServerConfiguration();
  SaveSettings();
  SaveRegistrySettings();
  if (chkLogSQLPerformance->isChecked())
    EnableSQLLogging();
  else
    DisableSQLLogging();
  accept();
}

// Written at once; "ServerConfiguration.ini" follows on the next OK.
void ServerSettingsDialog::btnDeleteOverrideClick() {
  WriteSetting(keys::ServerIPAddress, QString());
  edtOverrideServerIP->clear();
  btnDeleteOverride->setEnabled(false);
  ShowInformation(QStringLiteral("IP Address override has been deleted."));
}

void ServerSettingsDialog::btnScanIPClick() {
  if (const std::optional<QString> address = ScanIPAddresses())
    edtOverrideServerIP->setText(*address);
}

void ServerSettingsDialog::btnFileIOBufferingClick() {
  ShowModalDialog<ServerBufferSettingsDialog>();
}

void ServerSettingsDialog::btnHelpClick() {
  ShowHelpTopic(pgcSettings->currentWidget() == tabSupportUseOnly
                    ? QStringLiteral("Support-Use-Only")
                    : QStringLiteral("Server-Settings2"));
}
