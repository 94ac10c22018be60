#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTimer>

#include "app/AboutDialog.h"
#include "app/DashboardRows.h"
#include "app/SideMenu.h"
#include "common/CommonMethods.h"
#include "common/Globals.h"
#include "database/ProductDatabase.h"
#include "platform/WindowsHost.h"
#include "widgets/ErrorReport.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ModalDialog.h"
#include "widgets/NamedWidget.h"

namespace {
constexpr int kServiceTimerInterval = 2000;
}

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  ServiceTimer = NewNamed<QTimer>("ServiceTimer", this);
  ServiceTimer->setInterval(kServiceTimerInterval);
  connect(ServiceTimer, &QTimer::timeout, this, Reported(this, &MainWindow::ServiceTimerTimer));
  BuildWindow();
  FormCreate();
}

MainWindow::~MainWindow() {
  FormClose();
}

void MainWindow::FormCreate() {
  MenuGroup->setCurrentRow(0);
  ShowPage(0);
  pnlFooter->setText(RightsNotice());
  m_statuses.fill(std::nullopt);
  m_running.fill(false);
  m_startup = true;
  try {
    QDir().mkpath(NativeFileName(GetSettingsFolder()));
    LoadServerIPAddress();
  } catch (...) {
    // A settings file that cannot be read or written must not keep the dashboard away.
    ReportCurrentException(QStringLiteral("Loading the server address"));
    UseDetectedServerIPAddress();
  }
  ServiceTimer->start();
}

// After a failed load: the address chosen so far, else the detected one, so the IP bar and the data
// module still have an address.
void MainWindow::UseDetectedServerIPAddress() {
  if (m_serverIPAddress.trimmed().isEmpty()) {
    try {
      m_serverIPAddress = GetLocalIPAddress();
    } catch (...) {
      ReportCurrentException(QStringLiteral("Detecting the server address"));
    }
  }
  if (m_serverDisplayIPAddress.isEmpty()) m_serverDisplayIPAddress = m_serverIPAddress;
}

// Without administrator rights the control center cannot manage services: it says so and ends.
void MainWindow::FormActivate() {
  if (!platform::host().isUserAnAdmin()) {
    ServiceTimer->stop();
    ShowTaskDialog(
        QMessageBox::Warning, QStringLiteral("Access Denied by Windows"),
        QStringLiteral("It appears that you do not have sufficient user privileges to "
                       "run Control Center."),
        QStringLiteral("Please close Control Center, then right-click on the Control "
                       "Center icon and select Run as Administrator from the popup menu."));
    QTimer::singleShot(0, this, &QWidget::close);
  }
  if (dmMain) dmMain->SetServerIPAddress(m_serverIPAddress);
}

void MainWindow::FormClose() {
  ServiceTimer->stop();
  m_closing = true;
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_closing) FormActivate();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void MainWindow::ShowPage(int menuItem) {
  m_currentItem = menuItem;
  Pages->setCurrentIndex(menuItem);
  HeaderPanel->setText(menuItem == 0 ? QStringLiteral("Home")
                                     : DashboardRows()[std::size_t(menuItem - 1)].headerCaption);
  MenuGroup->setCurrentRow(menuItem);
  if (menuItem > 0) ShowRecoveryLine(menuItem - 1);
}

void MainWindow::ShowHelpForPage() {
  const QString topic = m_currentItem == 0
                            ? QStringLiteral("Overview")
                            : DashboardRows()[std::size_t(m_currentItem - 1)].helpTopic;
  if (!topic.isEmpty()) ShowHelpTopic(topic);
}

void MainWindow::ShowAbout() {
  ShowModalDialog<AboutDialog>();
}
