#pragma once
// The server settings dialog: the Ringlark 5 Server's settings on this computer (the address
// override, ports, session limits, logging switches), the file-sharing service's IRP stack size
// in the registry, and the server's SQL statement logging, which is switched on the database
// server itself once the dialog has painted (on a thread of its own, the window usable
// meanwhile) and again on OK. It neither restarts nor notifies the service.
#include <QDialog>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

#include "database/DatabaseSession.h"
#include "database/RowLoader.h"
#include "widgets/SettingBinding.h"
#include "widgets/WindowPlacement.h"

struct ServerCall;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class NumericEdit;

class ProductDatabase;

class ServerSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ServerSettingsDialog(ProductDatabase& database, QWidget* parent = nullptr);
  ~ServerSettingsDialog() override;

  // The server address for the SQL performance log viewer, fixed when the dialog is shown: the
  // override when one is set, else the detected address.
  QString serverIPAddress() const { return m_serverIPAddress; }
  Placement placement() const { return Placement::OnScreen; }
  // From the first show until the statement logging of showing has been switched or given up.
  bool loggingSyncPending() const { return m_shown && !m_syncEnded; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  ProductDatabase& m_database;
  // Layout (ServerSettingsDialogLayout.cpp).
  QWidget* newServerSettingsTab();
  QWidget* newSupportUseOnlyTab();
  QWidget* newRegistryGroup(QWidget* parent);

  void prepareOnShow();
  SettingBindings settings();
  void loadSettings();
  void loadRegistrySettings();
  QString getOverrideIPAddress();
  void syncSQLLogging();
  void loggingSynced(std::exception_ptr error, bool enabling);
  void stopLoggingSync();
  void switchSQLLoggingAfterSave();
  bool inputsCanWork();
  void normaliseOverride();
  void saveServerConfiguration();
  void saveSettings();
  void saveRegistrySettings();
  std::optional<QString> scanIPAddresses();
  void setStatus(const QString& text);

  void saveAndClose();
  void deleteOverride();
  void rescanIPAddresses();
  void editBufferSettings();
  void showHelp();

  QString m_serverIPAddress;
  bool m_shown = false;
  bool m_painted = false;
  bool m_syncEnded = false;
  DatabaseSession m_syncSession;             // the settings of the switch's own session
  std::unique_ptr<RowLoader> m_loggingSync;  // while the switch of showing runs

  QTabWidget* m_settingsTabs = nullptr;
  QWidget* m_serverSettingsPage = nullptr;
  QWidget* m_supportUseOnlyPage = nullptr;
  QLineEdit* m_detectedIPAddressEdit = nullptr;
  QLineEdit* m_overrideServerIPEdit = nullptr;
  QPushButton* m_deleteOverrideButton = nullptr;
  NumericEdit* m_serverPortEdit = nullptr;
  NumericEdit* m_notificationsPortEdit = nullptr;
  QLineEdit* m_serverFolderEdit = nullptr;
  QPushButton* m_fileIOBufferingButton = nullptr;
  QCheckBox* m_activityLogsCheckBox = nullptr;
  QLabel* m_statusLabel = nullptr;
  NumericEdit* m_sessionTimeoutEdit = nullptr;
  NumericEdit* m_deadSessionExpirationEdit = nullptr;
  NumericEdit* m_deadSessionIntervalEdit = nullptr;
  NumericEdit* m_maximumDeadSessionsEdit = nullptr;
  NumericEdit* m_sessionCacheSizeEdit = nullptr;
  QCheckBox* m_serverTraceCheckBox = nullptr;
  QCheckBox* m_cacheModulesCheckBox = nullptr;
  QCheckBox* m_logSQLPerformanceCheckBox = nullptr;
  QPushButton* m_viewSQLPerformanceLogsButton = nullptr;
  QComboBox* m_irpStackSizeCombo = nullptr;
};
