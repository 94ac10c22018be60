#pragma once
// The server settings dialog: the Ringlark 5 Server's settings on this computer (the address
// override, ports, session limits, logging switches), the file-sharing service's IRP stack size
// in the registry, and the server's SQL statement logging, which is switched on the database
// server itself when the dialog is shown and again on OK. It neither restarts nor notifies the
// service.
#include <QDialog>
#include <QString>
#include <optional>

#include "widgets/SettingBinding.h"

struct ServerCall;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class NumericEdit;

class ServerSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ServerSettingsDialog(QWidget* parent = nullptr);

  // The server address for the SQL performance log viewer, fixed when the dialog is shown: the
  // override when one is set, else the detected address.
  QString ServerIPAddress() const { return m_serverIPAddress; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Layout (FormServerSettingsLayout.cpp).
  QWidget* NewServerSettingsTab();
  QWidget* NewSupportUseOnlyTab();
  QWidget* NewRegistryGroup(QWidget* parent);

  void FormShow();
  SettingBindings Settings();
  void LoadSettings();
  void LoadRegistrySettings();
  QString GetOverrideIPAddress();
  void SyncSQLLogging();
  void EnableSQLLogging();
  void DisableSQLLogging();
  void SwitchSQLLogging(const ServerCall& statement, bool showStatementError);
  bool InputsCanWork();
  void SaveServerConfiguration();
  void SaveSettings();
  void SaveRegistrySettings();
  std::optional<QString> ScanIPAddresses();
  void SetStatus(const QString& text);

  void btnOkClick();
  void btnDeleteOverrideClick();
  void btnScanIPClick();
  void btnFileIOBufferingClick();
  void btnHelpClick();

  QString m_serverIPAddress;
  bool m_shown = false;

  QTabWidget* pgcSettings = nullptr;
  QWidget* tabServerSettings = nullptr;
  QWidget* tabSupportUseOnly = nullptr;
  QLineEdit* edtDetectedIPAddress = nullptr;
  QLineEdit* edtOverrideServerIP = nullptr;
  QPushButton* btnDeleteOverride = nullptr;
  NumericEdit* edtServerPort = nullptr;
  NumericEdit* edtNotificationsPort = nullptr;
  QLineEdit* edtServerFolder = nullptr;
  QPushButton* btnFileIOBuffering = nullptr;
  QCheckBox* chkActivityLogs = nullptr;
  QLabel* lblStatus = nullptr;
  NumericEdit* edtSessionTimeout = nullptr;
  NumericEdit* edtDeadSessionExpiration = nullptr;
  NumericEdit* edtDeadSessionInterval = nullptr;
  NumericEdit* edtMaximumDeadSessions = nullptr;
  NumericEdit* edtSessionCacheSize = nullptr;
  QCheckBox* chkServerTrace = nullptr;
  QCheckBox* chkCacheModules = nullptr;
  QCheckBox* chkLogSQLPerformance = nullptr;
  QPushButton* btnViewSQLPerformanceLogs = nullptr;
  QComboBox* cmbIRPStackSize = nullptr;
};
