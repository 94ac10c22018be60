#pragma once
// One service's page of the dashboard: Install, Start, Stop and Uninstall, the service's own
// buttons, Recovery with its line (start type, recovery, how it last ended) and the status strip.
// The buttons call the main window's handlers for the page's service; what the page shows is
// drawn from the status poll's snapshot.
#include <QWidget>
#include <optional>

#include "app/PollSnapshot.h"
#include "app/RowState.h"
#include "app/ServiceEndWatch.h"
#include "app/ServiceTable.h"
#include "platform/WindowsHost.h"

namespace dashboard {
struct Heights;
}
class GlyphLabel;
class MainWindow;
class QLabel;
class QPushButton;

// The status glyph (Glyphs.h) of a checked state.
int glyphOf(RowState state);

class ServicePage : public QWidget {
 public:
  ServicePage(Service service, MainWindow& window, const dashboard::Heights& heights);

  // What the poll found: the status strip, and which actions may run. reason: why the state is
  // Unknown.
  void showState(RowState state, bool installed, const QString& reason);
  // Two lines, each cut to the page's width; the whole text is the tip and what a screen reader
  // hears with the button. Nothing while the service is not installed.
  void showRecovery(const std::optional<platform::ServiceStatus>& status,
                    const std::optional<ServiceSettings>& settings,
                    const std::optional<ServiceEnd>& end, const QDateTime& now);

 private:
  QPushButton* placeButton(const QString& caption, const QString& name, const char* description);

  Service m_service;
  int m_step = 0, m_buttonHeight = 0;  // of the window's heights
  int m_buttons = 0;                   // placed so far, one under the other
  QPushButton* m_installButton = nullptr;
  QPushButton* m_startButton = nullptr;
  QPushButton* m_stopButton = nullptr;
  QPushButton* m_uninstallButton = nullptr;
  QPushButton* m_recoveryButton = nullptr;
  QLabel* m_recoveryLabel = nullptr;
  GlyphLabel* m_statusLabel = nullptr;
};
