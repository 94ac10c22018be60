// Program block of the Ringlark 5 Control Center.
#include <QIcon>
#include <QSystemTrayIcon>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/HostSetup.h"
#include "app/MainWindow.h"
#include "app/SingleInstance.h"
#include "app/TrayIcon.h"
#include "secrets/CipherKey.h"
#include "widgets/Application.h"
#include "widgets/ErrorReport.h"
#include "widgets/Glyphs.h"
#include "widgets/MessageBoxes.h"

#if RL_IMPORT_QPSQL  // a static Qt: its PostgreSQL driver is linked in
#include <QtPlugin>
Q_IMPORT_PLUGIN(QPSQLDriverPlugin)
#endif

int main(int argc, char** argv) {
  takeCipherKeyFromEnvironment();  // before anything can start a program
  if (argc > 1) return runCommandLine(argc, argv, installHost);  // no window, no display
  if (!hasDisplay()) {
    std::fprintf(stderr,
                 "ControlCenter needs a display, and none is set (DISPLAY or WAYLAND_DISPLAY).\n"
                 "Start it from a desktop session, or without one under a virtual display:\n"
                 "  xvfb-run -a ./run\n");
    return 1;
  }
  Application app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ringlark 5 Control Center"));
  QApplication::setApplicationVersion(QStringLiteral(RL_VERSION));
  QIcon icon;  // every window's and the taskbar's; the file's own is in its resources
  for (int size : {16, 24, 32, 48, 64, 256}) icon.addPixmap(productIconPixmap(size));
  QApplication::setWindowIcon(icon);
  QApplication::setQuitOnLastWindowClosed(true);
  if (!installHost()) return 1;
  SingleInstance instance;  // before the window, whose start may ask for an address
  switch (instance.claim()) {
    case platform::InstanceClaim::Claimed:
      break;
    case platform::InstanceClaim::HeldByThisUser:
      if (instance.activateFirst()) return 0;
      showError(
          QStringLiteral("Ringlark 5 Control Center is already running in this session, but "
                         "its window did not come to the front. End it in Task Manager and "
                         "start the Control Center again."));
      return 1;
    case platform::InstanceClaim::HeldByAnotherUser:
      showError(instance.heldByAnotherUserText());
      return 1;
  }
  // The main window reports what it could not load and goes on; anything else that escapes its
  // creation leaves no window to run with.
  std::unique_ptr<MainWindow> frmMain;
  try {
    frmMain = std::make_unique<MainWindow>();
  } catch (...) {
    reportCurrentException(QStringLiteral("Creating the main window"));
    return 1;
  }
  auto* tray = new TrayIcon(*frmMain, QSystemTrayIcon::isSystemTrayAvailable());  // the window's
  QObject::connect(&instance, &SingleInstance::activationRequested, tray, &TrayIcon::open);
  frmMain->show();
  const int exitCode = app.exec();
  frmMain.reset();
  return exitCode;
}
