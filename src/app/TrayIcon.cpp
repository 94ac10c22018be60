#include "app/TrayIcon.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include "app/DashboardRows.h"
#include "app/MainWindow.h"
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

TrayIcon::TrayIcon(MainWindow& window, bool trayAvailable) : QObject(&window), m_window(window) {
  BuildMenu();
  m_window.installEventFilter(this);
  connect(&m_window, &MainWindow::RowStateChecked, this, Reported(this, &TrayIcon::RowChecked));
  connect(&m_window, &MainWindow::StatusesChecked, this, Reported(this, &TrayIcon::NotifyStops));
  connect(&m_window, &MainWindow::ServiceEnded, this, Reported(this, &TrayIcon::ServiceEnded));
  m_restartWait = new QTimer(this);
  m_restartWait->setInterval(kRestartPollMilliseconds);
  connect(m_restartWait, &QTimer::timeout, this, Reported(this, &TrayIcon::StartServerOnceStopped));
  if (!trayAvailable) return;
  m_icon = new QSystemTrayIcon(this);
  m_icon->setContextMenu(m_menu.get());
  connect(m_icon, &QSystemTrayIcon::activated, this,
          Reported(this, [this](QSystemTrayIcon::ActivationReason why) {
            if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick) Open();
          }));
  ShowState();
  m_icon->show();
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::BuildMenu() {
  m_menu = std::make_unique<QMenu>();
  m_menu->addAction(QStringLiteral("Open"), this, Reported(this, &TrayIcon::Open));
  m_menu->addSeparator();
  m_menu->addAction(QStringLiteral("Start All"), &m_window,
                    Reported(&m_window, &MainWindow::StartAllServices));
  m_menu->addAction(QStringLiteral("Stop All"), &m_window,
                    Reported(&m_window, &MainWindow::StopAllServices));
  m_restartAction =
      m_menu->addAction(QStringLiteral("Restart ") + DashboardRows()[kServerRow].homeCaption, this,
                        Reported(this, &TrayIcon::RestartServer));
  m_menu->addSeparator();
  m_menu->addAction(QStringLiteral("Quit"), this, Reported(this, &TrayIcon::Quit));
}

void TrayIcon::RowChecked(int row, RowState state) {
  m_status.Update(row, state);
  ShowState();
}

void TrayIcon::ServiceEnded(int row) {
  const auto& end = m_window.LastEnd(row);
  if (!end || !m_status.AllowNotice(row, end->at)) return;
  m_stops << EndNotice(DashboardRows()[std::size_t(row)].homeCaption, *end);
}

// Services that stop together give one notice naming each: a balloon replaces the one before.
void TrayIcon::NotifyStops() {
  if (m_stops.isEmpty()) return;
  const QString message = m_stops.join(u'\n');
  m_stops.clear();
  emit Notified(kTitle, message);
  if (m_icon) m_icon->showMessage(kTitle, message, QSystemTrayIcon::Warning);
}

void TrayIcon::ShowState() {
  if (!m_icon) return;
  const int glyph = m_status.WorstGlyph();
  if (glyph != m_shownGlyph) m_icon->setIcon(GlyphIcon(glyph));
  m_shownGlyph = glyph;
  m_icon->setToolTip(m_status.ToolTip());
}

void TrayIcon::Open() {
  QGuiApplication::setQuitOnLastWindowClosed(true);
  m_window.show();
  m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
  m_window.raise();
  m_window.activateWindow();
}

// The server is asked to stop as its Stop button does; it is started again once its process has
// ended, without holding up the window meanwhile.
void TrayIcon::RestartServer() {
  m_restartAction->setEnabled(false);
  m_window.StopClick(kServerRow);
  m_restartDeadline.setRemainingTime(std::chrono::seconds(kRestartWaitSeconds));
  m_restartWait->start();
  StartServerOnceStopped();
}

void TrayIcon::StartServerOnceStopped() {
  if (!m_restartWait->isActive()) return;
  const bool stopped = !ServerProcessRunning();
  if (!stopped && !m_restartDeadline.hasExpired()) return;
  m_restartWait->stop();
  m_restartAction->setEnabled(true);
  if (stopped) {
    m_window.StartClick(kServerRow);
    return;
  }
  ShowError(QStringLiteral("%1 did not stop within %2 seconds, so it was not started again.")
                .arg(QString::fromLatin1(DashboardRows()[kServerRow].homeCaption))
                .arg(kRestartWaitSeconds));
}

void TrayIcon::Quit() {
  m_quitting = true;
  m_window.close();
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
  if (watched != &m_window || event->type() != QEvent::Close || !event->spontaneous() ||
      m_quitting || !m_icon || !m_icon->isVisible() || !KeepRunning())
    return false;
  event->ignore();
  // Hidden, the window is no longer the last one: closing a message box then must not end the
  // program.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  m_window.hide();
  return true;
}
