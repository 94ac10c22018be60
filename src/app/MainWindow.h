#pragma once
// The dashboard: a side menu selects the Home page or one page per service; the two-second
// status poll keeps every page in step with the services.
#include <QDateTime>
#include <QWidget>
#include <array>
#include <functional>

#include "app/RowState.h"
#include "app/ServiceEnds.h"
#include "app/ServiceTable.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTimer;
class GlyphLabel;
class SideMenu;
class ServerAddressBar;
class ServerStartWatch;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  bool isInstalled(Service row) const { return m_statuses[row].has_value(); }
  bool isRunning(Service row) const { return m_running[row]; }
  QString serverIPAddress() const;
  // How the row's service last ended without this program asking, as the poll saw it.
  const std::optional<ServiceEnd>& lastEnd(Service row) const { return m_ends.lastEnd(row); }
  // The time ends and notices are stamped with (tests move it on).
  void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
  QDateTime now() const { return m_clock(); }

  // Status polling.
  void pollServices();
  // Pages and help.
  void showPage(int menuItem);
  void showHelpForPage();

  // Service actions of a row.
  void installService(Service row);
  void uninstallService(Service row);
  void startService(Service row);
  void stopService(Service row);
  void startAllServices();
  void stopAllServices();
  void addFirewallRules();

 signals:
  // A row's status check has run and found this.
  void rowStateChecked(Service row, RowState state);
  // Every row of a status poll has been checked.
  void statusesChecked();
  // The row's service ended without this program asking (lastEnd holds how).
  void serviceEnded(Service row);

 public:
  // Dashboard tools (row: the page the button is on).
  void showLogs(Service row);
  void showProcesses(Service row);
  void showServerPorts(Service row);
  void setDatabasePermissions(Service row);
  void showServerSessions(Service row);
  void showCourierbayQueue(Service row);
  void editCourierbaySettings(Service row);
  void editContactsSyncSettings(Service row);
  void editServerSettings(Service row);
  void editAutoUpdateSettings(Service row);
  void editServiceMonitorSettings(Service row);
  void editNotificationSettings(Service row);
  void editRecovery(Service row);

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct RowControls {
    QPushButton* m_installButton = nullptr;
    QPushButton* m_startButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QPushButton* m_uninstallButton = nullptr;
    GlyphLabel* m_statusLabel = nullptr;
    GlyphLabel* m_overviewLabel = nullptr;
    QLabel* m_versionLabel = nullptr;
    QPushButton* m_recoveryButton = nullptr;
    QLabel* m_recoveryLabel = nullptr;  // start type and recovery; how it last ended
  };

  // Layout (MainLayout.cpp).
  void buildWindow();
  QWidget* buildMenu();
  QWidget* buildCentre();
  QWidget* buildHomePage();
  QWidget* buildServicePage(Service row);
  QWidget* buildRightColumn();
  QWidget* buildBottomBars();

  void initialise();
  void showAbout();
  void onActivated();
  void onClosed();

  // Polling (MainPolling.cpp).
  void updateServiceStatuses();
  void checkServiceStatus(Service row);
  void showStatusUnknown(Service row, const QString& reason);
  void updateVersionLabels();

  // Recovery (MainRecovery.cpp).
  void observeEnd(Service row, RowState state,
                  const std::optional<platform::ServiceStatus>& status);
  void showRecoveryLine(Service row);

  void loadServerFolder();
  void setServerFolderPermissions();
  bool serverRunning() const;
  void watchServerStart();  // MainActions.cpp

  QString m_serverFolder;
  bool m_startup = false;
  // The service manager's status of each row at the last look; none: not installed.
  PerService<std::optional<platform::ServiceStatus>> m_statuses;
  PerService<bool> m_running;
  PerService<RowControls> m_rows;
  bool m_closing = false;
  ServerStartWatch* m_serverStartWatch = nullptr;  // made at the first start of the server
  ServiceEndWatch m_ends;
  std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };

  QTimer* m_pollTimer = nullptr;
  SideMenu* m_sideMenu = nullptr;
  QLabel* m_headerLabel = nullptr;
  QStackedWidget* m_pages = nullptr;
  ServerAddressBar* m_addressBar = nullptr;
  QLabel* m_footerLabel = nullptr;
  int m_currentItem = 0;
};
