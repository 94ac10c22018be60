#include "app/Main.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTimer>

#include "app/DashboardRows.h"
#include "app/FormAbout.h"
#include "app/SideMenu.h"
#include "common/CommonMethods.h"
#include "common/Globals.h"
#include "database/DataModuleMain.h"
#include "platform/WindowsHost.h"
#include "widgets/ErrorReport.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ModalDialog.h"
#include "widgets/NamedWidget.h"

namespace {
constexpr int kServiceTimerInterval = 2000;
}

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent) {
  ServiceTimer = NewNamed<QTimer>("ServiceTimer", this);
  ServiceTimer->setInterval(kServiceTimerInterval);
  connect(ServiceTimer, &QTimer::timeout, this, Reported(this, &TfrmMain::ServiceTimerTimer));
  BuildWindow();
  FormCreate();
}

TfrmMain::~TfrmMain() {
  FormClose();
}

void TfrmMain::FormCreate() {
  MenuGroup->setCurrentRow(0);
  ShowPage(0);
  pnlFooter->setText(RightsNotice());
  FInstalled.fill(false);
  FRunning.fill(false);
  FStartup = true;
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
void TfrmMain::UseDetectedServerIPAddress() {
  if (FServerIPAddress.trimmed().isEmpty()) {
    try {
      FServerIPAddress = GetLocalIPAddress();
    } catch (...) {
      ReportCurrentException(QStringLiteral("Detecting the server address"));
    }
  }
  if (FServerDisplayIPAddress.isEmpty()) FServerDisplayIPAddress = FServerIPAddress;
}

// Without administrator rights the control center cannot manage services: it says so and ends.
void TfrmMain::FormActivate() {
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
  if (dmMain) dmMain->SetServerIPAddress(FServerIPAddress);
}

void TfrmMain::FormClose() {
  ServiceTimer->stop();
  FClosing = true;
}

void TfrmMain::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !FClosing) FormActivate();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TfrmMain::ShowPage(int menuItem) {
  FCurrentItem = menuItem;
  Pages->setCurrentIndex(menuItem);
  HeaderPanel->setText(menuItem == 0 ? QStringLiteral("Home")
                                     : DashboardRows()[std::size_t(menuItem - 1)].headerCaption);
  MenuGroup->setCurrentRow(menuItem);
  if (menuItem > 0) ShowRecoveryLine(menuItem - 1);
}

void TfrmMain::ShowHelpForPage() {
  const QString topic = FCurrentItem == 0
                            ? QStringLiteral("Overview")
                            : DashboardRows()[std::size_t(FCurrentItem - 1)].helpTopic;
  if (!topic.isEmpty()) ShowHelpTopic(topic);
}

void TfrmMain::ShowAbout() {
  ShowModalDialog<TfrmAbout>();
}
