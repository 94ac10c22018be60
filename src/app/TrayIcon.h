#pragma once
// The program's icon in the notification area: the worst state of the dashboard's shown rows,
// their states in the tip, a menu of the common actions, and a notice when a service stops
// without this program having stopped it. Without a system tray nothing is shown and closing the
// main window ends the program as before.
#include <QDeadlineTimer>
#include <QObject>
#include <QStringList>
#include <chrono>
#include <memory>

#include "app/PollSnapshot.h"
#include "app/RowState.h"
#include "app/ServiceTable.h"
#include "app/TrayStatus.h"

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class MainWindow;

class TrayIcon : public QObject {
  Q_OBJECT
 public:
  // Owned by the window. Without a system tray there is no icon, but the menu and the notices
  // still work (the tests use them so).
  TrayIcon(MainWindow& window, bool trayAvailable);
  ~TrayIcon() override;

  QMenu* menu() const { return m_menu.get(); }
  QString toolTip() const { return m_status.toolTip(); }
  int glyph() const { return m_status.worstGlyph(); }
  // Shows the window in front, also when it was hidden in the tray or minimised.
  void open();
  // How long Restart waits for the server to stop before it ends the server's processes (as a
  // second Stop does); tests shorten it.
  void setRestartWait(std::chrono::milliseconds wait) { m_restartWaitTime = wait; }

 signals:
  // A notice about the services that stopped in one poll, one line each; shown as the tray's
  // balloon where there is a tray.
  void notified(const QString& title, const QString& message);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenu();
  void draw(const PollSnapshot& snapshot);
  void notifyStops(const QStringList& stops);
  void showState();
  void restartServer();
  void startServerOnceStopped();
  void quit();
  bool keepRunning() const;

  MainWindow& m_window;
  TrayStatus m_status;
  std::unique_ptr<QMenu> m_menu;  // a top-level widget: no parent
  QAction* m_restartAction = nullptr;
  QSystemTrayIcon* m_icon = nullptr;  // none without a system tray
  int m_shownGlyph = -1;
  QTimer* m_restartWait = nullptr;
  QDeadlineTimer m_restartDeadline;
  std::chrono::milliseconds m_restartWaitTime;
  bool m_restartForced = false;  // the processes of a hung stop were ended
  bool m_quitting = false;
};
