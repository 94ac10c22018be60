#include "app/TrayIcon.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include "app/MainWindow.h"
#include "app/ServiceEndText.h"
#include "app/ServiceTable.h"
#include "services/ServiceManagementQt.h"
#include "settingsfiles/SettingKeys.h"
#include "settingsfiles/SettingsFiles.h"
#include "widgets/Glyphs.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Reported.h"

namespace {
const QString kTitle = QStringLiteral("Ringlark 5 Control Center");
constexpr int kRestartPollMilliseconds = 250;
// As long as the command line waits by default.
constexpr std::chrono::seconds kRestartWait{30};
// How long processes ended by force may take to be gone.
constexpr std::chrono::seconds kForcedEndWait{5};

QIcon glyphIcon(int glyph) {
  QIcon icon;
  for (int size : {16, 20, 24, 32}) icon.addPixmap(statusGlyphPixmap(glyph, size));
  return icon;
}

bool serverProcessRunning() {
  return isProcessRunning(serviceRow(Service::Server).processImage);
}
}  // namespace

TrayIcon::TrayIcon(MainWindow& window, bool trayAvailable)
    : QObject(&window), m_window(window), m_restartWaitTime(kRestartWait) {
  buildMenu();
  m_window.installEventFilter(this);
  connect(&m_window, &MainWindow::polled, this, reported(this, &TrayIcon::draw));
  m_restartWait = new QTimer(this);
  m_restartWait->setInterval(kRestartPollMilliseconds);
  connect(m_restartWait, &QTimer::timeout, this, reported(this, &TrayIcon::startServerOnceStopped));
  if (!trayAvailable) return;
  m_icon = new QSystemTrayIcon(this);
  m_icon->setContextMenu(m_menu.get());
  connect(m_icon, &QSystemTrayIcon::activated, this,
          reported(this, [this](QSystemTrayIcon::ActivationReason why) {
            if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick) open();
          }));
  showState();
  m_icon->show();
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::buildMenu() {
  m_menu = std::make_unique<QMenu>();
  m_menu->addAction(QStringLiteral("Open"), this, reported(this, &TrayIcon::open));
  m_menu->addSeparator();
  m_menu->addAction(QStringLiteral("Start All"), &m_window,
                    reported(&m_window, &MainWindow::startAllServices));
  m_menu->addAction(QStringLiteral("Stop All"), &m_window,
                    reported(&m_window, &MainWindow::stopAllServices));
  m_restartAction =
      m_menu->addAction(QStringLiteral("Restart ") + serviceRow(Service::Server).homeCaption, this,
                        reported(this, &TrayIcon::restartServer));
  m_menu->addSeparator();
  m_menu->addAction(QStringLiteral("Quit"), this, reported(this, &TrayIcon::quit));
}

void TrayIcon::draw(const PollSnapshot& snapshot) {
  QStringList stops;
  for (Service row : kServices) {
    const ServiceSnapshot& found = snapshot.services[row];
    m_status.update(row, found.state);
    if (found.ended && found.lastEnd && m_status.allowNotice(row, found.lastEnd->at))
      stops << endNotice(serviceRow(row).homeCaption, *found.lastEnd);
  }
  showState();
  notifyStops(stops);
}

// Services that stop together give one notice naming each: a balloon replaces the one before.
void TrayIcon::notifyStops(const QStringList& stops) {
  if (stops.isEmpty()) return;
  const QString message = stops.join(u'\n');
  emit notified(kTitle, message);
  if (m_icon) m_icon->showMessage(kTitle, message, QSystemTrayIcon::Warning);
}

// Each change reaches the notification area's own process: only what changed is sent.
void TrayIcon::showState() {
  if (!m_icon) return;
  const int glyph = m_status.worstGlyph();
  if (glyph != m_shownGlyph) m_icon->setIcon(glyphIcon(glyph));
  m_shownGlyph = glyph;
  const QString tip = m_status.toolTip();
  if (tip != m_icon->toolTip()) m_icon->setToolTip(tip);
}

void TrayIcon::open() {
  QGuiApplication::setQuitOnLastWindowClosed(true);
  m_window.show();
  m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
  m_window.raise();
  m_window.activateWindow();
}

// The server is asked to stop as its Stop button does; it is started again once its process has
// ended, without holding up the window meanwhile. A stop that hangs is asked once more, which
// ends the server's processes (its manager refuses a second stop).
void TrayIcon::restartServer() {
  m_restartAction->setEnabled(false);
  m_restartForced = false;
  m_window.stopService(Service::Server);
  m_restartDeadline.setRemainingTime(m_restartWaitTime);
  m_restartWait->start();
  startServerOnceStopped();
}

void TrayIcon::startServerOnceStopped() {
  if (!m_restartWait->isActive()) return;
  const bool stopped = !serverProcessRunning();
  if (!stopped && !m_restartDeadline.hasExpired()) return;
  if (!stopped && !m_restartForced) {
    m_restartForced = true;
    m_window.stopService(Service::Server);
    m_restartDeadline.setRemainingTime(kForcedEndWait);
    return;
  }
  m_restartWait->stop();
  m_restartAction->setEnabled(true);
  if (stopped) {
    m_window.startService(Service::Server);
    return;
  }
  showError(QStringLiteral("%1 did not stop, so it was not started again.")
                .arg(QString::fromLatin1(serviceRow(Service::Server).homeCaption)));
}

void TrayIcon::quit() {
  m_quitting = true;
  m_window.close();
  QCoreApplication::quit();
}

// The option is read when it is needed, as every setting is; a file that cannot be read leaves
// the default: closing ends the program.
bool TrayIcon::keepRunning() const {
  try {
    return readSetting(keys::keepRunningInNotificationArea);
  } catch (const std::exception&) {
    return false;
  }
}

// Only the window's close box (a close from the window system) is kept in the tray; Exit, Quit
// and the administrator check still end the program.
bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &m_window || event->type() != QEvent::Close || !event->spontaneous() ||
      m_quitting || !m_icon || !m_icon->isVisible() || !keepRunning())
    return false;
  event->ignore();
  // Hidden, the window is no longer the last one: closing a message box then must not end the
  // program.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  m_window.hide();
  return true;
}
