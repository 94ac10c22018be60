#include "app/HostSetup.h"

#include <QString>
#include <QtGlobal>
#include <memory>

#include "widgets/ErrorReport.h"

#ifdef Q_OS_WIN
#include "platform/win32/Win32Host.h"

bool hasDisplay() {
  return true;
}

bool installHost() {
  try {
    platform::Win32Host::restrictSearchPaths();
  } catch (...) {
    reportCurrentException(QStringLiteral("Limiting where libraries are loaded from"));
    return false;
  }
  platform::setHost(std::make_unique<platform::Win32Host>());
  return true;
}

#else
#include <QFile>
#include <QStandardPaths>
#include <filesystem>

#include "app/ShellMessage.h"
#include "platform/simulated/SimulatedHost.h"

namespace {
std::filesystem::path machineFolder() {
  const QString named = qEnvironmentVariable(platform::SimulatedHost::kMachineVariable);
  if (!named.isEmpty()) return QFile::encodeName(named).toStdString();
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return QFile::encodeName(data + QStringLiteral("/ringlark5-control-center/machine"))
      .toStdString();
}
}  // namespace

bool hasDisplay() {
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
         !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool installHost() {
  const std::filesystem::path folder = machineFolder();
  try {
    auto machine = std::make_unique<platform::SimulatedHost>(folder);
    machine->setShellMessage(showShellRefusal);  // the Windows shell's own message box
    // The machine's programs find their machine through the same variable.
    qputenv(platform::SimulatedHost::kMachineVariable, QByteArray(machine->folder().c_str()));
    platform::setHost(std::move(machine));
    return true;
  } catch (...) {
    reportCurrentException(QStringLiteral("Opening the machine folder %1")
                               .arg(QFile::decodeName(QByteArray(folder.c_str()))));
    return false;
  }
}
#endif
