#pragma once
// The dashboard: a side menu selects the Home page or one page per service; the two-second
// status poll keeps every page in step with the services.
#include <QDateTime>
#include <QWidget>
#include <array>
#include <functional>

#include "app/RowState.h"
#include "app/ServiceEnds.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTimer;
class GlyphLabel;
class SideMenu;
class ServerStartWatch;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  bool Installed(int row) const { return m_statuses.at(std::size_t(row)).has_value(); }
  bool Running(int row) const { return m_running.at(std::size_t(row)); }
  QString ServerIPAddress() const { return m_serverIPAddress; }
  // How the row's service last ended without this program asking, as the poll saw it.
  const std::optional<ServiceEnd>& LastEnd(int row) const { return m_ends.LastEnd(row); }
  // The time ends and notices are stamped with (tests move it on).
  void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
  QDateTime Now() const { return m_clock(); }

  // Status polling.
  void ServiceTimerTimer();
  // Pages and help.
  void ShowPage(int menuItem);
  void ShowHelpForPage();

  // Service actions of a row.
  void InstallClick(int row);
  void UninstallClick(int row);
  void StartClick(int row);
  void StopClick(int row);
  void StartAllServices();
  void StopAllServices();
  void AddFirewallRules();

 signals:
  // A row's status check has run and found this.
  void RowStateChecked(int row, RowState state);
  // Every row of a status poll has been checked.
  void StatusesChecked();
  // The row's service ended without this program asking (LastEnd holds how).
  void ServiceEnded(int row);

 public:
  // Dashboard tools (row: the page the button is on).
  void LogsClick(int row);
  void btnProcessesClick(int row);
  void btnServerPortsClick(int row);
  void btnSetPermissionsClick(int row);
  void btnServerSessionsClick(int row);
  void btnCourierbayQueueClick(int row);
  void btnCourierbaySettingsClick(int row);
  void btnContactsSyncSettingsClick(int row);
  void btnServerSettingsClick(int row);
  void btnAutoUpdateSettingsClick(int row);
  void btnServiceMonitorSettingsClick(int row);
  void btnNotificationSettingsClick(int row);
  void RecoveryClick(int row);
  void pnlServerIPAddressDblClick();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct RowControls {
    QPushButton* btnInstall = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnUninstall = nullptr;
    GlyphLabel* lblStatus = nullptr;
    GlyphLabel* lblOverview = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* btnRecovery = nullptr;
    QLabel* lblRecovery = nullptr;  // start type and recovery; how it last ended
  };

  // Layout (MainLayout.cpp).
  void BuildWindow();
  QWidget* BuildMenu();
  QWidget* BuildCentre();
  QWidget* BuildHomePage();
  QWidget* BuildServicePage(int row);
  QWidget* BuildRightColumn();
  QWidget* BuildBottomBars();

  void FormCreate();
  void ShowAbout();
  void FormActivate();
  void FormClose();

  // Polling (MainPolling.cpp).
  void UpdateServiceStatuses();
  void CheckServiceStatus(int row);
  void ShowStatusUnknown(int row, const QString& reason);
  void UpdateVersionLabels();

  // Recovery (MainRecovery.cpp).
  void ObserveEnd(int row, RowState state, const std::optional<platform::ServiceStatus>& status);
  void ShowRecoveryLine(int row);

  // IP address (MainTools.cpp).
  void LoadServerIPAddress();
  void UseDetectedServerIPAddress();
  bool ChooseServerIPAddress();
  void ShowServerIPAddress();
  void SetServerFolderPermissions();
  bool ServerRunning() const;
  void WatchServerStart();  // MainActions.cpp

  QString m_serverFolder;
  QString m_serverIPAddress;
  QString m_serverDisplayIPAddress;
  bool m_startup = false;
  // The service manager's status of each row at the last look; none: not installed.
  std::array<std::optional<platform::ServiceStatus>, 8> m_statuses{};
  std::array<bool, 8> m_running{};
  std::array<RowControls, 8> m_rows;
  bool m_closing = false;
  ServerStartWatch* m_serverStartWatch = nullptr;  // made at the first start of the server
  ServiceEndWatch m_ends;
  std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };

  QTimer* ServiceTimer = nullptr;
  SideMenu* MenuGroup = nullptr;
  QLabel* HeaderPanel = nullptr;
  QStackedWidget* Pages = nullptr;
  QLabel* pnlServerIPAddress = nullptr;
  QLabel* pnlFooter = nullptr;
  int m_currentItem = 0;
};
