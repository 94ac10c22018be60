// The database connect of the Windows build, run under Wine by the Wine window test: the
// routine every window connects with (the installation's connection file and key, the client
// library's options of this build), against the address given.
//   databaseprobe.exe ADDRESS   exit 0 once connected; 1 with the reason on standard error
#include <QCoreApplication>
#include <QTextStream>
#include <memory>

#include "database/DatabaseConnect.h"
#include "platform/win32/Win32Host.h"

#if RL_IMPORT_QPSQL
#include <QtPlugin>
Q_IMPORT_PLUGIN(QPSQLDriverPlugin)
#endif

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QTextStream err(stderr);
  if (argc != 2) {
    err << "usage: databaseprobe ADDRESS" << Qt::endl;
    return 2;
  }
  platform::setHost(std::make_unique<platform::Win32Host>());
  DatabaseSession session;
  try {
    connectSession(session, QString::fromLocal8Bit(argv[1]));
  } catch (const DatabaseConnectError& error) {
    err << error.reason() << Qt::endl;
    return 1;
  } catch (const std::exception& error) {
    err << error.what() << Qt::endl;
    return 1;
  }
  QTextStream(stdout) << "Connected to " << argv[1] << "." << Qt::endl;
  return 0;
}
