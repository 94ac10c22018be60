#include "server/ServerSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <memory>
#include <optional>
#include <utility>

#include "database/DatabaseConnect.h"
#include "database/DatabaseError.h"
#include "database/ProductDatabase.h"
#include "database/StatementRun.h"
#include "platform/OsError.h"
#include "platform/WindowsHost.h"
#include "server/MultipleIPAddressesDialog.h"
#include "server/ServerBufferSettingsDialog.h"
#include "settingsfiles/SettingKeys.h"
#include "settingsfiles/SettingsFiles.h"
#include "system/HelpTopic.h"
#include "system/SystemRoutines.h"
#include "widgets/DatabaseConnectBox.h"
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
std::unique_ptr<platform::RegistryKey> openLanmanServerParameters() {
  try {
    return platform::host().openLocalMachineKey(kLanmanServerParameters, platform::kKeyAllAccess);
  } catch (const platform::OsError&) {
    return nullptr;
  }
}

}  // namespace

ServerSettingsDialog::~ServerSettingsDialog() {
  stopLoggingSync();
}

// Everything is loaded when the dialog is first shown, not when it is created.
void ServerSettingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_shown) return;
  m_shown = true;
  prepareOnShow();
}

void ServerSettingsDialog::prepareOnShow() {
  loadSettings();
  loadRegistrySettings();
  m_deleteOverrideButton->setEnabled(!getOverrideIPAddress().isEmpty());
}

// The server is asked once the window has painted (from the event loop, after the paint reached
// the screen), so that it is on screen before any error comes up over it.
bool ServerSettingsDialog::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::Paint && m_shown && !std::exchange(m_painted, true))
    QTimer::singleShot(0, this, reported(this, &ServerSettingsDialog::syncSQLLogging));
  return handled;
}

// Brings the server's statement logging into line with the stored setting, on a session of its
// own on a thread of its own: a server that does not answer holds the window no longer than it
// holds the hourglass. The window's session takes the connection settings, closed.
void ServerSettingsDialog::syncSQLLogging() {
  const bool enabling = m_logSQLPerformanceCheckBox->isChecked();
  ConnectionSettings settings;
  if (!connectShowingErrors([&] {
        prepareConnect(m_syncSession, m_database.serverIPAddress());
        settings = m_syncSession.settings;
      })) {
    m_syncEnded = true;
    setStatus(kUnableToConnect);
    return;
  }
  setHourglassCursor();
  // Reported here: the end lets the loader go, so an error must not travel on through its event.
  const RowLoader::Done done = reported(
      this, [this, enabling](std::exception_ptr error) { loggingSynced(error, enabling); });
  m_loggingSync = enabling
                      ? startStatementRun<&ServerInterface::enableSQLLogging>(settings, done)
                      : startStatementRun<&ServerInterface::disableSQLLogging>(settings, done);
}

// A failed connect shows its box, and the status line says what it meant; a refused enable puts
// the server's message in the status line, a refused disable is ignored.
void ServerSettingsDialog::loggingSynced(std::exception_ptr error, bool enabling) {
  m_loggingSync.reset();
  m_syncEnded = true;
  setNormalCursor();
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const DatabaseConnectError&) {
    connectShowingErrors([&] { std::rethrow_exception(error); });
    setStatus(kUnableToConnect);
  } catch (const DatabaseError& failure) {
    if (enabling) setStatus(QString::fromUtf8(failure.what()));
  }
}

// Gives up a switch still waiting for the server (the window closes, or OK switches again).
void ServerSettingsDialog::stopLoggingSync() {
  if (!m_loggingSync) return;
  m_loggingSync.reset();
  m_syncEnded = true;
  setNormalCursor();
}

// The server's settings on this computer, in the order they are written. The override address
// is stored empty when none is given: the detected address has a field of its own, and showing it
// here as well would make OK store it as an override the user never chose.
SettingBindings ServerSettingsDialog::settings() {
  return {
      {keys::serverIPAddress, m_overrideServerIPEdit},
      {keys::serverPort, m_serverPortEdit},
      {keys::notificationsPort, m_notificationsPortEdit},
      {keys::serverDeadSessionExpiration, m_deadSessionExpirationEdit},
      {keys::serverDeadSessionInterval, m_deadSessionIntervalEdit},
      {keys::serverMaxDeadSessions, m_maximumDeadSessionsEdit},
      {keys::serverSessionTimeout, m_sessionTimeoutEdit},
      {keys::serverThreadCacheSize, m_sessionCacheSizeEdit},
      {keys::serverTrace, m_serverTraceCheckBox},
      {keys::cacheModules, m_cacheModulesCheckBox},
      {keys::serverActivityLogs, m_activityLogsCheckBox},
      {keys::logSQLPerformance, m_logSQLPerformanceCheckBox},
  };
}

void ServerSettingsDialog::loadSettings() {
  m_detectedIPAddressEdit->setText(getLocalIPAddress());
  SettingBindings shown = settings();
  shown.emplace_back(keys::baseFolder, m_serverFolderEdit);  // shown only
  loadSettingsInto(shown);
  m_serverIPAddress = m_overrideServerIPEdit->text().trimmed().isEmpty()
                          ? getLocalIPAddress()
                          : m_overrideServerIPEdit->text();
}

// A stored number outside the list selects nothing. A value of another type than a number is
// reported and selects nothing either, so that OK leaves it as it is.
void ServerSettingsDialog::loadRegistrySettings() {
  const std::unique_ptr<platform::RegistryKey> key = openLanmanServerParameters();
  if (!key) return;
  try {
    const std::optional<std::uint32_t> size = key->readDword(kIRPStackSize);
    m_irpStackSizeCombo->setCurrentIndex(
        size ? m_irpStackSizeCombo->findText(QString::number(*size)) : 0);
  } catch (const platform::OsError& error) {
    showError(QStringLiteral("Unable to read the registry value IRPStackSize."),
              QString::fromUtf8(error.what()));
  }
}

QString ServerSettingsDialog::getOverrideIPAddress() {
  const QString stored = readSetting(keys::serverIPAddress);
  return stored.trimmed().isEmpty() ? QString() : stored + QStringLiteral(" (OVERRIDE)");
}

// The files are saved by now. The window closes, so a connect or a switch that fails is told in
// one box that says so, in place of the connect box (shown already when the window opened) and
// the status line; a refused disable is ignored, as when the window opens.
void ServerSettingsDialog::switchSQLLoggingAfterSave() {
  stopLoggingSync();
  const bool on = m_logSQLPerformanceCheckBox->isChecked();
  std::optional<std::pair<QString, QString>> failure;  // the reason, the library's text
  {
    HourglassScope hourglass;
    try {
      m_database.connectToDatabase();
      m_database.execSQL(on ? ServerInterface::enableSQLLogging()
                            : ServerInterface::disableSQLLogging());
    } catch (const DatabaseConnectError& error) {
      failure.emplace(QStringLiteral("the control center could not connect to the database server"),
                      error.reason());
    } catch (const DatabaseError& error) {
      if (on) failure.emplace(plainReason(error), error.details());
    }
    m_database.session().close();
  }
  if (!failure) return;
  showError(QStringLiteral("The settings were saved, but the database server's SQL statement "
                           "logging was not switched %1: %2.")
                .arg(on ? QStringLiteral("on") : QStringLiteral("off"), failure->first),
            failure->second);
}

void ServerSettingsDialog::setStatus(const QString& text) {
  m_statusLabel->setText(text);
  m_statusLabel->repaint();
}

void ServerSettingsDialog::saveServerConfiguration() {
  writeSetting(keys::configurationServerIPAddress, m_overrideServerIPEdit->text());
}

void ServerSettingsDialog::saveSettings() {
  saveSettingsFrom(settings());
}

// Without a selected item (a stored number outside the list, or a value that could not be read)
// the value is left as it is: there is nothing the user chose.
void ServerSettingsDialog::saveRegistrySettings() {
  const std::unique_ptr<platform::RegistryKey> key = openLanmanServerParameters();
  if (!key || m_irpStackSizeCombo->currentIndex() < 0) return;
  const QString size = m_irpStackSizeCombo->currentText().trimmed();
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

std::optional<QString> ServerSettingsDialog::scanIPAddresses() {
  HourglassScope hourglass;
  const QStringList addresses = getHostIPv4Addresses();
  if (addresses.size() < 2) {
    showInformation(QStringLiteral("No other IP addresses were found for this computer."));
    return std::nullopt;
  }
  MultipleIPAddressesDialog chooser(addresses, m_overrideServerIPEdit->text(), this);
  runModalDialog(chooser);
  return chooser.selectedAddress();
}

// Values the server could not use are refused before anything is written: the field is shown
// with the reason. Ports above the highest are brought down when the field is left.
bool ServerSettingsDialog::inputsCanWork() {
  const QString address = m_overrideServerIPEdit->text().trimmed();
  const struct {
    QWidget* field;
    bool works;
    QString reason;
  } checks[] = {
      {m_overrideServerIPEdit, address.isEmpty() || isDottedIPv4Address(address),
       QStringLiteral("\"%1\" is not an IPv4 address. Type the Override IP Address as four "
                      "numbers from 0 to 255 apart by dots (for example 192.168.1.20), or leave "
                      "it empty to use this computer's address.")
           .arg(address)},
      {m_serverPortEdit, m_serverPortEdit->value() >= 1,
       QStringLiteral("The Server Port must be a number from 1 to 65535.")},
      {m_notificationsPortEdit, m_notificationsPortEdit->value() >= 1,
       QStringLiteral("The Notifications Port must be a number from 1 to 65535.")},
      {m_sessionTimeoutEdit, m_sessionTimeoutEdit->value() >= 0,
       QStringLiteral("The Session Timeout cannot be negative.")},
      {m_deadSessionExpirationEdit, m_deadSessionExpirationEdit->value() >= 0,
       QStringLiteral("The Dead Session Expiration cannot be negative.")},
      {m_deadSessionIntervalEdit, m_deadSessionIntervalEdit->value() >= 0,
       QStringLiteral("The Dead Session Interval cannot be negative.")},
  };
  for (const auto& check : checks) {
    if (check.works) continue;
    m_settingsTabs->setCurrentWidget(m_serverSettingsPage->isAncestorOf(check.field)
                                         ? m_serverSettingsPage
                                         : m_supportUseOnlyPage);
    showError(check.reason);
    check.field->setFocus();
    return false;
  }
  return true;
}

// Windows reads a part with a leading zero ("01.2.3.4") as octal: the address is stored with each
// part as its plain number, which is what the user meant.
void ServerSettingsDialog::normaliseOverride() {
  const QString address = m_overrideServerIPEdit->text().trimmed();
  if (address.isEmpty()) return;
  QStringList parts;
  for (const QString& part : address.split(u'.')) parts << QString::number(part.toInt());
  m_overrideServerIPEdit->setText(parts.join(u'.'));
}

void ServerSettingsDialog::saveAndClose() {
  if (!inputsCanWork()) return;
  normaliseOverride();
  saveServerConfiguration();
  saveSettings();
  saveRegistrySettings();
  switchSQLLoggingAfterSave();
  accept();
}

// Written at once; "ServerConfiguration.ini" follows on the next OK.
void ServerSettingsDialog::deleteOverride() {
  writeSetting(keys::serverIPAddress, QString());
  m_overrideServerIPEdit->clear();
  m_deleteOverrideButton->setEnabled(false);
  showInformation(QStringLiteral("IP Address override has been deleted."));
}

void ServerSettingsDialog::rescanIPAddresses() {
  if (const std::optional<QString> address = scanIPAddresses())
    m_overrideServerIPEdit->setText(*address);
}

void ServerSettingsDialog::editBufferSettings() {
  showModalDialog<ServerBufferSettingsDialog>();
}

void ServerSettingsDialog::showHelp() {
  showHelpTopic(m_settingsTabs->currentWidget() == m_supportUseOnlyPage
                    ? QStringLiteral("Support-Use-Only")
                    : QStringLiteral("Server-Settings2"));
}
