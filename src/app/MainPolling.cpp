// The two-second status poll: eight pool tasks hand each row's check back to this thread.
#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>

#include "app/DashboardRows.h"
#include "app/GlyphLabel.h"
#include "app/Glyphs.h"
#include "app/Main.h"
#include "app/ScreenCursor.h"
#include "common/CommonMethods.h"
#include "services/ServiceCatalogue.h"
#include "services/ServiceManagement.h"

namespace {
enum class State { Running, Stopped, NotInstalled };

struct StateLook {
  const char* caption;
  int glyph;
  QColor colour;
  bool install, start, stop, uninstall;
};

const StateLook& LookOf(State state) {
  static const StateLook looks[] = {
      {"Service is installed and running.", glyphRunning, QColor(0, 128, 0), false, false, true, false},
      {"Service is installed but NOT running.", glyphStopped, QColor(255, 0, 0), false, true, false, true},
      {"Service is NOT installed.", glyphNotInstalled, QColor(102, 102, 102), true, false, false, false},
  };
  return looks[int(state)];
}
}  // namespace

void TfrmMain::ServiceTimerTimer() {
  UpdateServiceStatuses();
  UpdateVersionLabels();
  if (FStartup) {
    FStartup = false;
    ShowServerIPAddress();
  }
}

void TfrmMain::UpdateServiceStatuses() {
  for (int row = 0; row < 8; ++row) SetButtonStatus(row);
  SetNormalCursor();
}

void TfrmMain::SetButtonStatus(int row) {
  QThreadPool::globalInstance()->start([this, row] { SetButtonStatusThreaded(row); });
}

// Runs on a pool thread: waits until this thread's share, the check, has run on the
// user-interface thread. Once the window closes, no new check is handed over.
void TfrmMain::SetButtonStatusThreaded(int row) {
  if (FClosing) return;
  QMetaObject::invokeMethod(this, [this, row] { CheckServiceStatus(row); },
                            Qt::BlockingQueuedConnection);
}

void TfrmMain::CheckServiceStatus(int row) {
  if (FClosing) return;
  const ServiceRow& service = kServiceCatalogue[std::size_t(row)];
  auto& controls = FRows[std::size_t(row)];
  try {
    FInstalled[std::size_t(row)] = IsServiceInstalled(service.serviceName);
    const bool running = IsProcessRunning(service.processImage);
    const State state = running ? State::Running
                                : FInstalled[std::size_t(row)] ? State::Stopped : State::NotInstalled;
    const StateLook& look = LookOf(state);
    controls.lblStatus->setCaption(look.caption);
    controls.lblStatus->setGlyph(look.glyph);
    controls.lblStatus->setCaptionColor(look.colour);
    controls.btnInstall->setEnabled(look.install);
    controls.btnStart->setEnabled(look.start);
    controls.btnStop->setEnabled(look.stop);
    controls.btnUninstall->setEnabled(look.uninstall);
    controls.lblOverview->setGlyph(look.glyph);
    FRunning[std::size_t(row)] = running;
  } catch (...) {
    // Polling goes off for the rest of the run, silently; the dashboard keeps its last state.
    ServiceTimer->stop();
  }
}

void TfrmMain::UpdateVersionLabels() {
  for (int row : kVersionLabelOrder) {
    const QString executable = kServiceCatalogue[std::size_t(row)].executable;
    FRows[std::size_t(row)].lblVersion->setText(FileExists(executable) ? GetFileVersion(executable)
                                                                        : QStringLiteral("n/a"));
  }
}

// Tasks still waiting for this thread are let through (their checks now do nothing), so that
// closing never waits on a task that waits on us.
void TfrmMain::WaitForStatusTasks() {
  FClosing = true;
  while (!QThreadPool::globalInstance()->waitForDone(5))
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
