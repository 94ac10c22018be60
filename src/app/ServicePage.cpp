#include "app/ServicePage.h"

#include <QColor>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "app/DashboardLayout.h"
#include "app/MainWindow.h"
#include "app/ServiceConfigText.h"
#include "app/ServiceEndText.h"
#include "widgets/GlyphLabel.h"
#include "widgets/Glyphs.h"
#include "widgets/Reported.h"

using namespace dashboard;

namespace {
const QColor kPendingColour(176, 96, 0);

struct StateLook {
  const char* caption;
  int glyph;
  QColor colour;
  bool install, start, stop, uninstall;
};

// For the states a check can find (not Unknown). While a start or stop is pending, Stop ends
// the service (a second stop of a hung service ends its processes).
const StateLook& lookOf(RowState state) {
  static const StateLook looks[] = {
      {"Service is installed and running.", glyphRunning, QColor(0, 128, 0), false, false, true,
       false},
      {"Service is installed but NOT running.", glyphStopped, QColor(255, 0, 0), false, true, false,
       true},
      {"Service is NOT installed.", glyphNotInstalled, QColor(102, 102, 102), true, false, false,
       false},
      {"Service is installed and starting...", glyphStopped, kPendingColour, false, false, true,
       false},
      {"Service is installed and stopping...", glyphStopped, kPendingColour, false, false, true,
       false},
  };
  return looks[int(state)];
}

// What a read of the service manager gave, or that it gave nothing and its code: a line of the
// page has no room for the system's text (the dialog says it whole).
template <class T, class Caption>
QString readText(const QString& what, const ManagerRead<T>& read, Caption caption) {
  if (const T* value = std::get_if<T>(&read)) return caption(*value);
  const auto& code = std::get<ManagerRefusal>(read).code;
  return code ? QStringLiteral("%1not given (code %2)").arg(what).arg(*code)
              : what + QStringLiteral("not given");
}
}  // namespace

int glyphOf(RowState state) {
  return state == RowState::Unknown ? glyphNotInstalled : lookOf(state).glyph;
}

ServicePage::ServicePage(Service service, MainWindow& window, const Heights& heights)
    : m_service(service), m_step(heights.step), m_buttonHeight(heights.button) {
  const ServiceRow& row = serviceRow(service);
  setObjectName(row.tabName);
  const QString infix = row.infix;
  makeLabel(row.pageTitle, this, QRect(11, 6, kCentreWidth - 20, 24));
  struct Action {
    QPushButton** control;
    const char* caption;
    const char* description;
    void (MainWindow::*onClick)(Service);
  };
  const Action actions[] = {
      {&m_installButton, "Install", "Install the service.", &MainWindow::installService},
      {&m_startButton, "Start", "Start the service.", &MainWindow::startService},
      {&m_stopButton, "Stop", "Stop the service.", &MainWindow::stopService},
      {&m_uninstallButton, "Uninstall", "Uninstall the service.", &MainWindow::uninstallService}};
  // Every page has a "Start" button: screen readers hear which service it starts.
  const QString caption = row.menuCaption;
  for (const auto& action : actions) {
    QPushButton* button = *action.control = placeButton(
        action.caption, QStringLiteral("btn%1%2").arg(action.caption, infix), action.description);
    button->setAccessibleName(QStringLiteral("%1 %2").arg(action.caption, caption));
    button->setEnabled(false);
    connect(button, &QPushButton::clicked, &window,
            reported(&window,
                     [&window, service, handler = action.onClick] { (window.*handler)(service); }));
  }
  for (const auto& entry : row.buttons) {
    QPushButton* button = placeButton(entry.caption, entry.objectName, entry.description);
    button->setAccessibleName(QStringLiteral("%1 %2").arg(caption, entry.caption));
    button->setEnabled(entry.enabled);
    if (entry.tool)
      connect(button, &QPushButton::clicked, &window,
              [&window, service, tool = *entry.tool] { window.runPageTool(tool, service); });
  }
  // Its description is the service's start type and recovery, and how it last ended: two
  // smaller lines, which the poll keeps up to date while the page is shown.
  const int y = kButtonTop + m_buttons * m_step;
  m_recoveryButton =
      makeButton(QStringLiteral("Recovery"), QStringLiteral("btn%1Recovery").arg(infix), this,
                 {11, y}, {90, m_buttonHeight});
  m_recoveryButton->setAccessibleName(QStringLiteral("%1 Recovery").arg(caption));
  m_recoveryButton->setEnabled(false);
  connect(m_recoveryButton, &QPushButton::clicked, &window,
          reported(&window, [&window, service] { window.editRecovery(service); }));
  m_recoveryLabel = newNamed<QLabel>(QStringLiteral("lbl%1Recovery").arg(infix), this);
  m_recoveryLabel->setGeometry(kDescriptionLeft, y - 1, kCentreWidth - 120, 32);
  m_recoveryLabel->setStyleSheet(QStringLiteral("font-size: 12px;"));
  m_recoveryLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  makeLabel(QStringLiteral("Service Status:"), this,
            QRect(11, heights.page() - kStatusStrip, 115, kStatusStrip));
  m_statusLabel = newNamed<GlyphLabel>(QStringLiteral("lbl%1Status").arg(infix),
                                       QStringLiteral("Checking service status..."), 16, this);
  m_statusLabel->setGlyph(2);
  m_statusLabel->setAccessibleDescription(QStringLiteral("%1 service status").arg(caption));
  m_statusLabel->setGeometry(128, heights.page() - kStatusStrip, kCentreWidth - 132, kStatusStrip);
}

QPushButton* ServicePage::placeButton(const QString& caption, const QString& name,
                                      const char* description) {
  const int y = kButtonTop + m_buttons++ * m_step;
  makeLabel(description, this, QRect(kDescriptionLeft, y, kCentreWidth - 120, m_buttonHeight));
  QPushButton* button = makeButton(caption, name, this, {11, y}, {90, m_buttonHeight});
  button->setAccessibleDescription(description);
  return button;
}

// A check that fails must not leave a dead service showing "Running": the page says that its
// state is unknown and why, offers no action, and the next tick tries again.
void ServicePage::showState(RowState state, bool installed, const QString& reason) {
  if (state == RowState::Unknown) {
    m_statusLabel->setCaption(reason.isEmpty()
                                  ? QStringLiteral("Service status unknown.")
                                  : QStringLiteral("Service status unknown: %1").arg(reason));
    m_statusLabel->setGlyph(glyphNotInstalled);
    m_statusLabel->setCaptionColor(QColor(102, 102, 102));
    for (QPushButton* button :
         {m_installButton, m_startButton, m_stopButton, m_uninstallButton, m_recoveryButton})
      button->setEnabled(false);
    return;
  }
  const StateLook& look = lookOf(state);
  m_statusLabel->setCaption(look.caption);
  m_statusLabel->setGlyph(look.glyph);
  m_statusLabel->setCaptionColor(look.colour);
  m_installButton->setEnabled(look.install);
  m_startButton->setEnabled(look.start);
  m_stopButton->setEnabled(look.stop);
  m_uninstallButton->setEnabled(look.uninstall);
  m_recoveryButton->setEnabled(installed);
}

void ServicePage::showRecovery(const std::optional<platform::ServiceStatus>& status,
                               const std::optional<ServiceSettings>& settings,
                               const std::optional<ServiceEnd>& end, const QDateTime& now) {
  if (!status || !settings) {
    m_recoveryLabel->clear();
    m_recoveryLabel->setToolTip(QString());
    return;
  }
  const QString start = readText({}, settings->start, startTypeCaption);
  const QString recovery =
      readText(QStringLiteral("recovery "), settings->recovery, recoveryCaption);
  const QString first = QStringLiteral("Start: %1; %2").arg(start, recovery);
  // The poll's status: the manager keeps the exit of a stopped service.
  const QString second = end ? endSummary(*end, now) : lastExitSummary(*status);
  const QFontMetrics metrics(m_recoveryLabel->font());
  const int width = m_recoveryLabel->width();
  QString shown = metrics.elidedText(first, Qt::ElideRight, width);
  if (!second.isEmpty()) shown += u'\n' + metrics.elidedText(second, Qt::ElideRight, width);
  m_recoveryLabel->setText(shown);
  const QString caption = serviceRow(m_service).homeCaption;
  const QString whole =
      second.isEmpty() ? first : first + u'\n' + (end ? endSentence(caption, *end, now) : second);
  m_recoveryLabel->setToolTip(whole);
  m_recoveryButton->setAccessibleDescription(whole);
}
