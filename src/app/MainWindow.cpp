#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTimer>

#include "app/AboutDialog.h"
#include "app/ServerAddressBar.h"
#include "app/ServiceTable.h"
#include "app/SideMenu.h"
#include "database/ProductDatabase.h"
#include "platform/WindowsHost.h"
#include "system/HelpTopic.h"
#include "system/ProgramFolders.h"
#include "system/SystemRoutines.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ModalDialog.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"

namespace {
constexpr int kServiceTimerInterval = 2000;
}

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), m_database(new ProductDatabase(this)) {
  m_pollTimer = newNamed<QTimer>("ServiceTimer", this);
  m_pollTimer->setInterval(kServiceTimerInterval);
  connect(m_pollTimer, &QTimer::timeout, this, reported(this, &MainWindow::pollServices));
  buildWindow();
  initialise();
}

MainWindow::~MainWindow() {
  onClosed();
}

void MainWindow::initialise() {
  m_sideMenu->setCurrentRow(0);
  showPage(0);
  m_footerLabel->setText(rightsNotice());
  m_poller.reset();
  m_startup = true;
  try {
    ensureProgramFolder(ProgramFolder::Settings);
    loadServerFolder();
    m_addressBar->load();
  } catch (...) {
    // A settings file that cannot be read or written must not keep the dashboard away.
    reportCurrentException(QStringLiteral("Loading the server address"));
    m_addressBar->useDetected();
  }
  m_pollTimer->start();
}

QString MainWindow::serverIPAddress() const {
  return m_addressBar->address();
}

// Without administrator rights the control center cannot manage services: it says so and ends.
void MainWindow::onActivated() {
  if (!platform::host().isUserAnAdmin()) {
    m_pollTimer->stop();
    showRightsTaskDialog(
        QStringLiteral("Access Denied by Windows"),
        QStringLiteral("It appears that you do not have sufficient user privileges to "
                       "run Control Center."),
        QStringLiteral("Please close Control Center, then right-click on the Control "
                       "Center icon and select Run as Administrator from the popup menu."));
    QTimer::singleShot(0, this, &QWidget::close);
  }
  m_database->setServerIPAddress(m_addressBar->address());
}

void MainWindow::onClosed() {
  m_pollTimer->stop();
  m_closing = true;
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_closing) onActivated();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  onClosed();
  event->accept();
}

void MainWindow::showPage(int menuItem) {
  m_currentItem = menuItem;
  m_pages->setCurrentIndex(menuItem);
  const Service* service = serviceOfPage(menuItem);
  m_headerLabel->setText(service ? serviceRow(*service).headerCaption : QStringLiteral("Home"));
  m_sideMenu->setCurrentRow(menuItem);
  m_poller.followSettingsOf(service ? std::optional(*service) : std::nullopt);
  if (!service) return;
  m_poller.refreshSettings(*service);
  showRecoveryLine(*service);
}

void MainWindow::showHelpForPage() {
  const Service* service = serviceOfPage(m_currentItem);
  const QString topic = service ? serviceRow(*service).helpTopic : QStringLiteral("Overview");
  if (!topic.isEmpty()) showHelpTopic(topic);
}

void MainWindow::showAbout() {
  showModalDialog<AboutDialog>();
}
