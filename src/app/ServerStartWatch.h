#pragma once
// The Ringlark Server cannot start while another program holds one of its ports: it either
// refuses to start or ends within a few seconds. Both cases are reported with the programs that
// hold the ports, when any does.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

// One line per other program holding a port the server needs ("Port 12600 is in use by ...");
// empty when none does or the system cannot say.
QString serverPortConflicts();

// A server that cannot bind its ports ends at once; one that runs this long has bound them. The
// window and the command line watch a start this long.
inline constexpr int kServerStartWatchMilliseconds = 5000;

// Watches the server's process for a few seconds after a start.
class ServerStartWatch : public QObject {
 public:
  ServerStartWatch(QObject* parent, std::function<bool()> serverRunning);
  void watch();   // after a start that the service manager accepted
  void cancel();  // after a stop by this program: its end is no failure

 private:
  void check();

  std::function<bool()> m_serverRunning;
  QTimer m_timer;
  QElapsedTimer m_sinceStart;
};
