// Program block of the Ringlark 5 Control Center.
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

#include "app/ErrorReport.h"
#include "app/Main.h"
#include "database/DataModuleMain.h"
#include "platform/simulated/SimulatedHost.h"

namespace {
bool hasDisplay() {
  auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// The simulated Windows machine this program runs on: RINGLARK_MACHINE, or the demonstration
// machine in the user's data folder. A folder that does not exist yet becomes an empty machine.
std::filesystem::path machineFolder() {
  if (const char* named = std::getenv(platform::SimulatedHost::kMachineVariable); named && *named)
    return named;
  QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return (data + QStringLiteral("/ringlark5-control-center/machine")).toStdString();
}
}  // namespace

int main(int argc, char** argv) {
  if (!hasDisplay()) {
    std::fprintf(stderr,
                 "ControlCenter needs a display, and none is set (DISPLAY or WAYLAND_DISPLAY).\n"
                 "Start it from a desktop session, or without one under a virtual display:\n"
                 "  xvfb-run -a ./run\n");
    return 1;
  }
  auto machine = std::make_unique<platform::SimulatedHost>(machineFolder());
  setenv(platform::SimulatedHost::kMachineVariable, machine->folder().c_str(), 1);
  platform::setHost(std::move(machine));

  TApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ringlark 5 Control Center"));
  QApplication::setApplicationVersion(QStringLiteral(RL_VERSION));
  QApplication::setQuitOnLastWindowClosed(true);
  TfrmMain frmMain;
  TdmMain dataModule;  // made after the main window, whose creation does not use it
  dmMain = &dataModule;
  frmMain.show();
  return app.exec();
}
