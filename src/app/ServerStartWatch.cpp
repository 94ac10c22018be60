#include "app/ServerStartWatch.h"

#include <QStringList>

#include "common/ServerPorts.h"
#include "common/WideText.h"
#include "services/PortOwners.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Reported.h"

namespace {
constexpr int kCheckMilliseconds = 250;

}  // namespace

QString ServerPortConflicts() {
  QStringList lines;
  try {
    const auto owners = OwnersOutsideTheProduct(PortOwners(ServerPortsFromSettings()));
    for (const auto& owner : owners) lines << qtext(PortInUseText(owner));
  } catch (const std::exception&) {
    // Nothing more to say than the start's own outcome.
  }
  return lines.join(u'\n');
}

ServerStartWatch::ServerStartWatch(QObject* parent, std::function<bool()> serverRunning)
    : QObject(parent), m_serverRunning(std::move(serverRunning)) {
  m_timer.setInterval(kCheckMilliseconds);
  connect(&m_timer, &QTimer::timeout, this, Reported(this, &ServerStartWatch::Check));
}

void ServerStartWatch::Watch() {
  m_sinceStart.start();
  m_timer.start();
}

void ServerStartWatch::Cancel() {
  m_timer.stop();
}

void ServerStartWatch::Check() {
  if (m_serverRunning()) {
    if (m_sinceStart.elapsed() >= kServerStartWatchMilliseconds) m_timer.stop();
    return;
  }
  m_timer.stop();
  const QString conflicts = ServerPortConflicts();
  if (!conflicts.isEmpty())
    ShowError(QStringLiteral("Ringlark 5 Server ended right after it was started.\n") + conflicts);
}
