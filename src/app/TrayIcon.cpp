#include "app/TrayIcon.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include "app/DashboardRows.h"
#include "app/Main.h"
#include "app/ServiceEndText.h"
#include "common/SettingKeys.h"
#include "common/SettingsFiles.h"
#include "services/ServiceCatalogue.h"
#include "services/ServiceManagementQt.h"
#include "widgets/Glyphs.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Reported.h"

namespace {
const QString kTitle = QStringLiteral("Ringlark 5 Control Center");
constexpr int kRestartPollMilliseconds = 250;
// As long as the command line waits by default.
constexpr int kRestartWaitSeconds = 30;

QIcon GlyphIcon(int glyph) {
  QIcon icon;
  for (int size : {16, 20, 24, 32}) icon.addPixmap(StatusGlyphPixmap(glyph, size));
  return icon;
}

bool ServerProcessRunning() {
  return IsProcessRunning(kServiceCatalogue[kServerRow].processImage);
}
}  // namespace

TrayIcon::TrayIcon(TfrmMain& window, bool trayAvailable) : QObject(&window), FWindow(window) {
  BuildMenu();
  FWindow.installEventFilter(this);
  connect(&FWindow, &TfrmMain::RowStateChecked, this, Reported(this, &TrayIcon::RowChecked));
  connect(&FWindow, &TfrmMain::StatusesChecked, this, Reported(this, &TrayIcon::NotifyStops));
  connect(&FWindow, &TfrmMain::ServiceEnded, this, Reported(this, &TrayIcon::ServiceEnded));
  FRestartWait = new QTimer(this);
  FRestartWait->setInterval(kRestartPollMilliseconds);
  connect(FRestartWait, &QTimer::timeout, this, Reported(this, &TrayIcon::StartServerOnceStopped));
  if (!trayAvailable) return;
  FIcon = new QSystemTrayIcon(this);
  FIcon->setContextMenu(FMenu.get());
  connect(FIcon, &QSystemTrayIcon::activated, this,
          Reported(this, [this](QSystemTrayIcon::ActivationReason why) {
            if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick) Open();
          }));
  ShowState();
  FIcon->show();
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::BuildMenu() {
  FMenu = std::make_unique<QMenu>();
  FMenu->addAction(QStringLiteral("Open"), this, Reported(this, &TrayIcon::Open));
  FMenu->addSeparator();
  FMenu->addAction(QStringLiteral("Start All"), &FWindow,
                   Reported(&FWindow, &TfrmMain::StartAllServices));
  FMenu->addAction(QStringLiteral("Stop All"), &FWindow,
                   Reported(&FWindow, &TfrmMain::StopAllServices));
  FRestartAction =
      FMenu->addAction(QStringLiteral("Restart ") + DashboardRows()[kServerRow].homeCaption, this,
                       Reported(this, &TrayIcon::RestartServer));
  FMenu->addSeparator();
  FMenu->addAction(QStringLiteral("Quit"), this, Reported(this, &TrayIcon::Quit));
}

void TrayIcon::RowChecked(int row, RowState state) {
  FStatus.Update(row, state);
  ShowState();
}

void TrayIcon::ServiceEnded(int row) {
  const auto& end = FWindow.LastEnd(row);
  if (!end || !FStatus.AllowNotice(row, end->at)) return;
  FStops << EndNotice(DashboardRows()[std::size_t(row)].homeCaption, *end);
}

// Services that stop together give one notice naming each: a balloon replaces the one before.
void TrayIcon::NotifyStops() {
  if (FStops.isEmpty()) return;
  const QString message = FStops.join(u'\n');
  FStops.clear();
  emit Notified(kTitle, message);
  if (FIcon) FIcon->showMessage(kTitle, message, QSystemTrayIcon::Warning);
}

void TrayIcon::ShowState() {
  if (!FIcon) return;
  const int glyph = FStatus.WorstGlyph();
  if (glyph != FShownGlyph) FIcon->setIcon(GlyphIcon(glyph));
  FShownGlyph = glyph;
  FIcon->setToolTip(FStatus.ToolTip());
}

void TrayIcon::Open() {
  QGuiApplication::setQuitOnLastWindowClosed(true);
  FWindow.show();
  FWindow.setWindowState(FWindow.windowState() & ~Qt::WindowMinimized);
  FWindow.raise();
  FWindow.activateWindow();
}

// The server is asked to stop as its Stop button does; it is started again once its process has
// ended, without holding up the window meanwhile.
void TrayIcon::RestartServer() {
  FRestartAction->setEnabled(false);
  FWindow.StopClick(kServerRow);
  FRestartDeadline.setRemainingTime(std::chrono::seconds(kRestartWaitSeconds));
  FRestartWait->start();
  StartServerOnceStopped();
}

void TrayIcon::StartServerOnceStopped() {
  if (!FRestartWait->isActive()) return;
  const bool stopped = !ServerProcessRunning();
  if (!stopped && !FRestartDeadline.hasExpired()) return;
  FRestartWait->stop();
  FRestartAction->setEnabled(true);
  if (stopped) {
    FWindow.StartClick(kServerRow);
    return;
  }
  ShowError(QStringLiteral("%1 did not stop within %2 seconds, so it was not started again.")
                .arg(QString::fromLatin1(DashboardRows()[kServerRow].homeCaption))
                .arg(kRestartWaitSeconds));
}

void TrayIcon::Quit() {
  FQuitting = true;
  FWindow.close();
  QCoreApplication::quit();
}

// The option is read when it is needed, as every setting is; a file that cannot be read leaves
// the default: closing ends the program.
bool TrayIcon::KeepRunning() const {
  try {
    return ReadSetting<bool>(keys::KeepRunningInNotificationArea);
  } catch (const std::exception&) {
    return false;
  }
}

// Only the window's close box (a close from the window system) is kept in the tray; Exit, Quit
// and the administrator check still end the program.
bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &FWindow || event->type() != QEvent::Close || !event->spontaneous() || FQuitting ||
      !FIcon || !FIcon->isVisible() || !KeepRunning())
    return false;
  event->ignore();
  // Hidden, the window is no longer the last one: closing a message box then must not end the
  // program.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  FWindow.hide();
  return true;
}
