// The main window's controls, placed at the pixel positions of the product's layout.
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>
#include <functional>

#include "app/MainWindow.h"
#include "app/ServerAddressBar.h"
#include "app/ServiceTable.h"
#include "app/SideMenu.h"
#include "settings/OptionsDialog.h"
#include "widgets/GlyphLabel.h"
#include "widgets/Glyphs.h"
#include "widgets/ModalDialog.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"
#include "widgets/WindowPlacement.h"

namespace {
constexpr int kWidth = 697, kHeight = 547;
constexpr int kMenuWidth = 155, kRightWidth = 109, kCentreWidth = kWidth - kMenuWidth - kRightWidth;
constexpr int kIPBarHeight = 27, kFooterHeight = 26;
constexpr int kBodyHeight = kHeight - kIPBarHeight - kFooterHeight;
constexpr int kHeaderHeight = 30, kPageHeight = kBodyHeight - kHeaderHeight;
constexpr int kHomeTop = 41, kHomeLine = 36, kLegendHeight = 64;
constexpr int kButtonTop = 36, kButtonStep = 36, kStatusStrip = 32;
constexpr int kDescriptionLeft = 116;

QLabel* makeLabel(const QString& text, QWidget* parent, const QRect& geometry) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(geometry);
  return label;
}

QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent, QPoint at,
                        QSize size = {90, 30}) {
  auto* button = newNamed<QPushButton>(name, caption, parent);
  button->setGeometry(QRect(at, size));
  return button;
}

// A page's buttons share one width: the widest caption's in the user's font and scaling, up to
// the descriptions beside them, so that a caption such as "Permissions" is never cut.
void fitButtonsToCaptions(const QList<QPushButton*>& buttons) {
  int width = 0;
  for (QPushButton* button : buttons) {
    button->ensurePolished();  // the style and font it will be shown with
    width = std::max(width, button->sizeHint().width());
  }
  width = std::clamp(width, 90, kDescriptionLeft - 11 - 2);
  for (QPushButton* button : buttons) button->resize(width, button->height());
}

QLabel* makeBar(const QString& style, QWidget* parent, const QRect& geometry) {
  auto* bar = makeLabel(QString(), parent, geometry);
  bar->setStyleSheet(style);
  return bar;
}

}  // namespace

void MainWindow::buildWindow() {
  setWindowTitle(QStringLiteral("Ringlark 5 Service Control Center"));
  setFixedSize(kWidth, kHeight);
  centreOnScreen(this);
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  QFont font(QStringLiteral("Segoe UI"));
  font.setPixelSize(15);
  setFont(font);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  buildMenu()->setGeometry(0, 0, kMenuWidth, kBodyHeight);
  buildCentre()->setGeometry(kMenuWidth, 0, kCentreWidth, kBodyHeight);
  buildRightColumn()->setGeometry(kMenuWidth + kCentreWidth, 0, kRightWidth, kBodyHeight);
  buildBottomBars();
}

QWidget* MainWindow::buildMenu() {
  m_sideMenu = newNamed<SideMenu>("MenuGroup", this);
  m_sideMenu->setIconSize(QSize(32, 32));
  m_sideMenu->setFrameShape(QFrame::NoFrame);
  m_sideMenu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_sideMenu->setTextElideMode(Qt::ElideNone);
  m_sideMenu->setWordWrap(true);
  QFont menuFont = font();
  menuFont.setPixelSize(13);
  m_sideMenu->setFont(menuFont);
  m_sideMenu->setStyleSheet(
      QStringLiteral("QListWidget { background: rgb(242,242,242); outline: 0; }"
                     "QListWidget::item { padding: 4px 2px; color: black; }"
                     "QListWidget::item:selected { background: rgb(204,230,255); color: black; }"
                     // where the keyboard is, when the menu has it
                     "QListWidget::item:focus { border: 1px dotted black; }"));
  new QListWidgetItem(QIcon(menuIconPixmap(3)), QStringLiteral("Home"), m_sideMenu);
  for (Service row : kServices) {
    const auto& entry = serviceRow(row);
    auto* item =
        new QListWidgetItem(QIcon(menuIconPixmap(entry.menuIcon)), entry.menuCaption, m_sideMenu);
    if (!serviceRow(row).shown) m_sideMenu->hideItem(item);
  }
  // Clicks and the arrow keys both move the selection; the page follows it.
  connect(m_sideMenu, &QListWidget::currentRowChanged, this, reported(this, [this](int item) {
            if (item >= 0) showPage(item);
          }));
  return m_sideMenu;
}

QWidget* MainWindow::buildCentre() {
  auto* centre = new QWidget(this);
  m_headerLabel = makeBar(QStringLiteral("background: rgb(117,117,117); color: white; "
                                         "font-weight: bold; font-size: 17px; padding-left: 8px;"),
                          centre, QRect(0, 0, kCentreWidth, kHeaderHeight));
  m_headerLabel->setObjectName(QStringLiteral("HeaderPanel"));
  m_pages = newNamed<QStackedWidget>("Pages", centre);
  m_pages->setGeometry(0, kHeaderHeight, kCentreWidth, kPageHeight);
  m_pages->addWidget(buildHomePage());
  for (Service row : kServices) {
    QWidget* page = buildServicePage(row);
    m_pages->addWidget(page);  // the window's font from here on
    fitButtonsToCaptions(page->findChildren<QPushButton*>());
  }
  return centre;
}

QWidget* MainWindow::buildHomePage() {
  auto* page = newNamed<QWidget>("tabHome");
  QLabel* heading = makeLabel(QStringLiteral("Service Status Overview"), page,
                              QRect(10, 0, kCentreWidth - 20, kHomeTop));
  heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 19px;"));
  int line = 0;
  for (Service row : kServices) {
    const auto& entry = serviceRow(row);
    auto& controls = m_rows[row];
    controls.m_overviewLabel = newNamed<GlyphLabel>(
        QStringLiteral("lbl%1Overview").arg(entry.infix), entry.homeCaption, 20, page);
    controls.m_overviewLabel->setBold(true);
    controls.m_overviewLabel->setGlyph(2);
    controls.m_overviewLabel->setCursor(Qt::PointingHandCursor);
    controls.m_versionLabel = newNamed<QLabel>(QStringLiteral("lbl%1Version").arg(entry.infix),
                                               QStringLiteral("Please wait...."), page);
    controls.m_versionLabel->setAccessibleName(QStringLiteral("%1 version").arg(entry.homeCaption));
    connect(controls.m_overviewLabel, &GlyphLabel::clicked, this,
            reported(this, [this, row] { showPage(pageOf(row)); }));
    // Hidden rows take no line: the shown ones close up.
    const bool shown = serviceRow(row).shown;
    controls.m_overviewLabel->setVisible(shown);
    controls.m_versionLabel->setVisible(shown);
    if (!shown) continue;
    controls.m_overviewLabel->setGeometry(30, kHomeTop + line * kHomeLine, 280, kHomeLine);
    // To the page's edge: "Please wait...." must show whole in any fallback font.
    controls.m_versionLabel->setGeometry(319, kHomeTop + line * kHomeLine, kCentreWidth - 319,
                                         kHomeLine);
    ++line;
  }
  connect(makeButton(QStringLiteral("Start All Services"), QStringLiteral("btnStartAllServices"),
                     page, {65, 359}, {139, 30}),
          &QPushButton::clicked, this, reported(this, &MainWindow::startAllServices));
  connect(makeButton(QStringLiteral("Stop All Services"), QStringLiteral("btnStopAllServices"),
                     page, {225, 359}, {139, 30}),
          &QPushButton::clicked, this, reported(this, &MainWindow::stopAllServices));
  auto* legend = new QGroupBox(QStringLiteral("Legend"), page);
  legend->setAlignment(Qt::AlignHCenter);
  legend->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
  legend->setGeometry(10, kPageHeight - kLegendHeight, kCentreWidth - 20, kLegendHeight - 6);
  const char* legendCaptions[] = {"Not Installed", "Stopped", "Started"};
  for (int i = 0; i < 3; ++i) {
    auto* item = new GlyphLabel(legendCaptions[i], 16, legend);
    item->setGlyph(2 - i);  // the legend runs the opposite way to the status glyphs
    item->setGeometry(20 + i * 130, 24, 125, 26);
  }
  return page;
}

QWidget* MainWindow::buildServicePage(Service row) {
  const auto& entry = serviceRow(row);
  const QString infix = entry.infix;
  auto& controls = m_rows[row];
  auto* page = newNamed<QWidget>(entry.tabName);
  makeLabel(entry.pageTitle, page, QRect(11, 6, kCentreWidth - 20, 24));
  struct Action {
    QPushButton** control;
    const char* caption;
    const char* description;
    void (MainWindow::*onClick)(Service);
  };
  const Action actions[] = {
      {&controls.m_installButton, "Install", "Install the service.", &MainWindow::installService},
      {&controls.m_startButton, "Start", "Start the service.", &MainWindow::startService},
      {&controls.m_stopButton, "Stop", "Stop the service.", &MainWindow::stopService},
      {&controls.m_uninstallButton, "Uninstall", "Uninstall the service.",
       &MainWindow::uninstallService}};
  // Every page has a "Start" button: screen readers hear which service it starts.
  const QString service = entry.menuCaption;
  int index = 0;
  auto place = [&](const QString& caption, const QString& name, const char* description,
                   const QString& accessibleName) {
    const int y = kButtonTop + index++ * kButtonStep;
    makeLabel(description, page, QRect(kDescriptionLeft, y, kCentreWidth - 120, 30));
    QPushButton* button = makeButton(caption, name, page, {11, y});
    button->setAccessibleName(accessibleName);
    button->setAccessibleDescription(description);
    return button;
  };
  for (const auto& action : actions) {
    *action.control =
        place(action.caption, QStringLiteral("btn%1%2").arg(action.caption, infix),
              action.description, QStringLiteral("%1 %2").arg(action.caption, service));
    (*action.control)->setEnabled(false);
    connect(*action.control, &QPushButton::clicked, this,
            reported(this, [this, row, handler = action.onClick] { (this->*handler)(row); }));
  }
  for (const auto& button : entry.buttons) {
    QPushButton* control = place(button.caption, button.objectName, button.description,
                                 QStringLiteral("%1 %2").arg(service, button.caption));
    control->setEnabled(button.enabled);
    if (button.onClick)
      connect(control, &QPushButton::clicked, this,
              [this, row, handler = button.onClick] { (this->*handler)(row); });
  }
  // Its description is the service's start type and recovery, and how it last ended: two
  // smaller lines, which the poll keeps up to date while the page is shown.
  const int y = kButtonTop + index * kButtonStep;
  controls.m_recoveryButton = makeButton(QStringLiteral("Recovery"),
                                         QStringLiteral("btn%1Recovery").arg(infix), page, {11, y});
  controls.m_recoveryButton->setAccessibleName(QStringLiteral("%1 Recovery").arg(service));
  controls.m_recoveryButton->setEnabled(false);
  connect(controls.m_recoveryButton, &QPushButton::clicked, this,
          reported(this, [this, row] { editRecovery(row); }));
  controls.m_recoveryLabel = newNamed<QLabel>(QStringLiteral("lbl%1Recovery").arg(infix), page);
  controls.m_recoveryLabel->setGeometry(kDescriptionLeft, y - 1, kCentreWidth - 120, 32);
  controls.m_recoveryLabel->setStyleSheet(QStringLiteral("font-size: 12px;"));
  controls.m_recoveryLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  makeLabel(QStringLiteral("Service Status:"), page,
            QRect(11, kPageHeight - kStatusStrip, 115, kStatusStrip));
  controls.m_statusLabel =
      newNamed<GlyphLabel>(QStringLiteral("lbl%1Status").arg(infix),
                           QStringLiteral("Checking service status..."), 16, page);
  controls.m_statusLabel->setGlyph(2);
  controls.m_statusLabel->setAccessibleDescription(
      QStringLiteral("%1 service status").arg(service));
  controls.m_statusLabel->setGeometry(128, kPageHeight - kStatusStrip, kCentreWidth - 132,
                                      kStatusStrip);
  return page;
}

QWidget* MainWindow::buildRightColumn() {
  auto* column = new QWidget(this);
  struct Entry {
    const char* caption;
    const char* name;
    std::function<void()> onClick;
  };
  const Entry entries[] = {
      {"Options", "btnSettings", [] { showModalDialog<OptionsDialog>(); }},
      {"Exit", "btnExit", [this] { close(); }},
      {"Help", "btnHelp", [this] { showHelpForPage(); }},
      {"About", "btnAbout", [this] { showAbout(); }},
  };
  int y = 10;
  for (const auto& entry : entries) {
    connect(makeButton(entry.caption, entry.name, column, {10, y}), &QPushButton::clicked, this,
            reported(this, entry.onClick));
    y += 36;
  }
  QLabel* icon = makeLabel(QString(), column, QRect(22, kBodyHeight - 64 - 16, 64, 64));
  icon->setPixmap(productIconPixmap(64));
  return column;
}

QWidget* MainWindow::buildBottomBars() {
  auto* bar = m_addressBar = new ServerAddressBar(this);
  bar->setGeometry(0, kBodyHeight, kWidth, kIPBarHeight);
  m_footerLabel = makeBar(
      QStringLiteral("background: rgb(242,242,242); color: rgb(80,80,80); font-size: 12px;"), this,
      QRect(0, kBodyHeight + kIPBarHeight, kWidth, kFooterHeight));
  m_footerLabel->setAlignment(Qt::AlignCenter);
  return bar;
}
