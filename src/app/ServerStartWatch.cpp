#include "app/ServerStartWatch.h"

#include <QStringList>

#include "services/PortOwners.h"
#include "services/ServerPorts.h"
#include "system/WideText.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Reported.h"

namespace {
constexpr int kCheckMilliseconds = 250;

}  // namespace

QString serverPortConflicts() {
  QStringList lines;
  try {
    const auto owners = ownersOutsideTheProduct(portOwners(serverPortsFromSettings()));
    for (const auto& owner : owners) lines << qtext(portInUseText(owner));
  } catch (const std::exception&) {
    // Nothing more to say than the start's own outcome.
  }
  return lines.join(u'\n');
}

ServerStartWatch::ServerStartWatch(QObject* parent, std::function<bool()> serverRunning)
    : QObject(parent), m_serverRunning(std::move(serverRunning)) {
  m_timer.setInterval(kCheckMilliseconds);
  connect(&m_timer, &QTimer::timeout, this, reported(this, &ServerStartWatch::check));
}

void ServerStartWatch::watch() {
  m_sinceStart.start();
  m_timer.start();
}

void ServerStartWatch::cancel() {
  m_timer.stop();
}

void ServerStartWatch::check() {
  if (m_serverRunning()) {
    if (m_sinceStart.elapsed() >= kServerStartWatchMilliseconds) m_timer.stop();
    return;
  }
  m_timer.stop();
  const QString conflicts = serverPortConflicts();
  if (!conflicts.isEmpty())
    showError(QStringLiteral("Ringlark 5 Server ended right after it was started.\n") + conflicts);
}
