#pragma once
// The dashboard: a side menu selects the Home page or one page per service; the two-second
// status poll keeps every page in step with the services.
#include <QDateTime>
#include <QWidget>
#include <array>
#include <functional>

#include "app/DashboardHeights.h"
#include "app/RowState.h"
#include "app/ServiceEndWatch.h"
#include "app/ServiceTable.h"
#include "app/StatusPoller.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTimer;
class GlyphLabel;
class ServicePage;
class SideMenu;
class ServerAddressBar;
class ServerStartWatch;
class ProductDatabase;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  bool isInstalled(Service row) const { return m_poller.isInstalled(row); }
  bool isRunning(Service row) const { return m_poller.isRunning(row); }
  QString serverIPAddress() const;
  // How the row's service last ended without this program asking, as the poll saw it.
  const std::optional<ServiceEnd>& lastEnd(Service row) const { return m_poller.lastEnd(row); }
  // The time ends and notices are stamped with (tests move it on).
  void setClock(std::function<QDateTime()> clock) { m_poller.setClock(std::move(clock)); }
  QDateTime now() const { return m_poller.now(); }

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
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Layout (MainWindowLayout.cpp).
  void buildWindow();
  QWidget* buildMenu();
  QWidget* buildCentre();
  QWidget* buildHomePage();
  QWidget* buildRightColumn();
  QWidget* buildBottomBars();
  void buildKeyboard(const QWidget* rightColumn);  // MainWindowKeyboard.cpp

  void initialise();
  void showAbout();
  void onActivated();
  void onClosed();

  // Polling (MainWindowPolling.cpp).
  void updateServiceStatuses();
  void showCheck(Service row, const ServiceCheck& check);
  void updateVersionLabels();
  void showRecoveryLine(Service row);

  void loadServerFolder();
  void setServerFolderPermissions();
  bool serverRunning() const;
  void watchServerStart();  // MainWindowActions.cpp

  ProductDatabase* m_database;  // the data module, given to the windows that reach the database
  QString m_serverFolder;
  bool m_startup = false;
  StatusPoller m_poller;
  PerService<ServicePage*> m_servicePages{};
  // The Home page's line of each service.
  PerService<GlyphLabel*> m_overviewLabels{};
  PerService<QLabel*> m_versionLabels{};
  bool m_closing = false;
  ServerStartWatch* m_serverStartWatch = nullptr;  // made at the first start of the server

  QTimer* m_pollTimer = nullptr;
  SideMenu* m_sideMenu = nullptr;
  QLabel* m_headerLabel = nullptr;
  QStackedWidget* m_pages = nullptr;
  ServerAddressBar* m_addressBar = nullptr;
  QLabel* m_footerLabel = nullptr;
  int m_currentItem = 0;
  int m_menuWidth = 0;           // the side menu's: narrower with icons only on a narrow screen
  dashboard::Heights m_heights;  // closer steps on a short screen
};
