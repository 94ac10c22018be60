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

  // What the last status tick found.
  const PollSnapshot& snapshot() const { return m_poller.snapshot(); }
  bool isInstalled(Service row) const { return snapshot().services[row].status.has_value(); }
  bool isRunning(Service row) const { return snapshot().services[row].running; }
  QString serverIPAddress() const;
  // How the row's service last ended without this program asking, as the poll saw it.
  const std::optional<ServiceEnd>& lastEnd(Service row) const {
    return snapshot().services[row].lastEnd;
  }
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
  // A status tick has gathered this and the window has drawn it.
  void polled(const PollSnapshot& snapshot);

 public:
  // A page's own button (row: the page it is on).
  void runPageTool(PageTool tool, Service row);
  void editRecovery(Service row);

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Dashboard tools (MainWindowTools.cpp).
  void showLogs(Service row);
  void showProcesses();
  void showServerSessions();
  void showCourierbayQueue();
  void editCourierbaySettings();
  void editServerSettings();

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
  void drawRow(Service row, const ServiceSnapshot& found);
  void drawVersions(const PollSnapshot& snapshot);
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
