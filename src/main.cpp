// Program block of the Ringlark 5 Control Center.
#include "app/Main.h"

#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

#include "widgets/ErrorReport.h"
#include "app/ShellMessage.h"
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

// Without the machine there is nothing to show: the reason goes to the console and a message box.
bool InstallHost(const std::filesystem::path& folder) {
  try {
    auto machine = std::make_unique<platform::SimulatedHost>(folder);
    machine->setShellMessage(ShowShellRefusal);  // the Windows shell's own message box
    setenv(platform::SimulatedHost::kMachineVariable, machine->folder().c_str(), 1);
    platform::setHost(std::move(machine));
    return true;
  } catch (...) {
    ReportCurrentException(QStringLiteral("Opening the machine folder %1")
                               .arg(QString::fromStdString(folder.string())));
    return false;
  }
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
  TApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ringlark 5 Control Center"));
  QApplication::setApplicationVersion(QStringLiteral(RL_VERSION));
  QApplication::setQuitOnLastWindowClosed(true);
  if (!InstallHost(machineFolder())) return 1;
  // The main window reports what it could not load and goes on; anything else that escapes its
  // creation leaves no window to run with.
  std::unique_ptr<TfrmMain> frmMain;
  try {
    frmMain = std::make_unique<TfrmMain>();
  } catch (...) {
    ReportCurrentException(QStringLiteral("Creating the main window"));
    return 1;
  }
  TdmMain dataModule;  // made after the main window, whose creation does not use it
  dmMain = &dataModule;
  frmMain->show();
  const int exitCode = app.exec();
  frmMain.reset();
  dmMain = nullptr;
  return exitCode;
}
