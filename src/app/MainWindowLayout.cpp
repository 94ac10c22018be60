// The main window's controls, placed at the pixel positions of the product's layout.
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <algorithm>
#include <functional>

#include "app/DashboardLayout.h"
#include "app/MainWindow.h"
#include "app/ServerAddressBar.h"
#include "app/ServicePage.h"
#include "app/ServiceTable.h"
#include "app/SideMenu.h"
#include "settings/OptionsDialog.h"
#include "widgets/GlyphLabel.h"
#include "widgets/Glyphs.h"
#include "widgets/ModalDialog.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"
#include "widgets/WindowPlacement.h"

using namespace dashboard;

namespace {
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

// On a screen narrower than the window (a high scaling on a small screen) the side menu shows
// its icons only, so that the window need not scroll sideways; it may still scroll down.
constexpr int kIconsOnlyMenuWidth = 52;
// A frame not known yet, as ScreenFit counts it.
constexpr int kLeastFrameWidth = 16, kLeastFrameHeight = 40;

bool screenTooNarrow(const QWidget* window) {
  const QScreen* screen = window->screen();
  return screen && screen->availableGeometry().width() - kLeastFrameWidth < kWidth;
}

// The room the screen leaves for the window, and the fullest page's buttons (Recovery too).
Heights heightsOnScreen(const QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return {};
  std::size_t most = 0;
  for (Service row : kServices) most = std::max(most, serviceRow(row).buttons.size());
  constexpr int kEveryPage = 5;  // Install, Start, Stop, Uninstall, Recovery
  return heightsFor(screen->availableGeometry().height() - kLeastFrameHeight,
                    int(most) + kEveryPage);
}

QLabel* makeBar(const QString& style, QWidget* parent, const QRect& geometry) {
  auto* bar = makeLabel(QString(), parent, geometry);
  bar->setStyleSheet(style);
  return bar;
}

}  // namespace

void MainWindow::buildWindow() {
  setWindowTitle(QStringLiteral("Ringlark 5 Service Control Center"));
  m_menuWidth = screenTooNarrow(this) ? kIconsOnlyMenuWidth : kMenuWidth;
  m_heights = heightsOnScreen(this);
  const int width = kWidth - kMenuWidth + m_menuWidth;
  setFixedSize(width, m_heights.window);
  placeWindow(this, Placement::OnScreen);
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
  buildMenu()->setGeometry(0, 0, m_menuWidth, m_heights.body());
  if (m_menuWidth != kMenuWidth) m_sideMenu->showIconsOnly();
  buildCentre()->setGeometry(m_menuWidth, 0, kCentreWidth, m_heights.body());
  QWidget* rightColumn = buildRightColumn();
  rightColumn->setGeometry(m_menuWidth + kCentreWidth, 0, kRightWidth, m_heights.body());
  buildBottomBars();
  buildKeyboard(rightColumn);
}

QWidget* MainWindow::buildMenu() {
  m_sideMenu = newNamed<SideMenu>("MenuGroup", this);
  m_sideMenu->setAccessibleName(QStringLiteral("Pages"));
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
  m_pages->setGeometry(0, kHeaderHeight, kCentreWidth, m_heights.page());
  m_pages->addWidget(buildHomePage());
  for (Service row : kServices) {
    auto* page = m_servicePages[row] = new ServicePage(row, *this, m_heights);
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
  const int step = std::min(kHomeLine, m_heights.step);
  int line = 0;
  for (Service row : kServices) {
    const auto& entry = serviceRow(row);
    auto* overview = m_overviewLabels[row] = newNamed<GlyphLabel>(
        QStringLiteral("lbl%1Overview").arg(entry.infix), entry.homeCaption, 20, page);
    overview->setBold(true);
    overview->setGlyph(2);
    overview->setCursor(Qt::PointingHandCursor);
    overview->setActivatable();
    auto* version = m_versionLabels[row] = newNamed<QLabel>(
        QStringLiteral("lbl%1Version").arg(entry.infix), QStringLiteral("Please wait...."), page);
    version->setAccessibleName(QStringLiteral("%1 version").arg(entry.homeCaption));
    connect(overview, &GlyphLabel::clicked, this,
            reported(this, [this, row] { showPage(pageOf(row)); }));
    // Hidden rows take no line: the shown ones close up.
    const bool shown = serviceRow(row).shown;
    overview->setVisible(shown);
    version->setVisible(shown);
    if (!shown) continue;
    overview->setGeometry(30, kHomeTop + line * step, 280, step);
    // To the page's edge: "Please wait...." must show whole in any fallback font.
    version->setGeometry(319, kHomeTop + line * step, kCentreWidth - 319, step);
    ++line;
  }
  const int buttons = m_heights.page() - kLegendHeight - 41;  // above the legend
  connect(makeButton(QStringLiteral("Start All Services"), QStringLiteral("btnStartAllServices"),
                     page, {65, buttons}, {139, m_heights.button}),
          &QPushButton::clicked, this, reported(this, &MainWindow::startAllServices));
  connect(makeButton(QStringLiteral("Stop All Services"), QStringLiteral("btnStopAllServices"),
                     page, {225, buttons}, {139, m_heights.button}),
          &QPushButton::clicked, this, reported(this, &MainWindow::stopAllServices));
  auto* legend = new QGroupBox(QStringLiteral("Legend"), page);
  legend->setAlignment(Qt::AlignHCenter);
  legend->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
  legend->setGeometry(10, m_heights.page() - kLegendHeight, kCentreWidth - 20, kLegendHeight - 6);
  const char* legendCaptions[] = {"Not Installed", "Stopped", "Started"};
  for (int i = 0; i < 3; ++i) {
    auto* item = new GlyphLabel(legendCaptions[i], 16, legend);
    item->setGlyph(2 - i);  // the legend runs the opposite way to the status glyphs
    item->setGeometry(20 + i * 130, 24, 125, 26);
  }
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
      {"E&xit", "btnExit", [this] { close(); }},  // Windows' own letter
      {"Help", "btnHelp", [this] { showHelpForPage(); }},
      {"About", "btnAbout", [this] { showAbout(); }},
  };
  int y = 10;
  for (const auto& entry : entries) {
    connect(makeButton(entry.caption, entry.name, column, {10, y}), &QPushButton::clicked, this,
            reported(this, entry.onClick));
    y += 36;
  }
  QLabel* icon = makeLabel(QString(), column, QRect(22, m_heights.body() - 64 - 16, 64, 64));
  icon->setPixmap(productIconPixmap(64));
  icon->setAccessibleName(QStringLiteral("Ringlark 5"));
  return column;
}

QWidget* MainWindow::buildBottomBars() {
  auto* bar = m_addressBar = new ServerAddressBar(this);
  bar->setGeometry(0, m_heights.body(), width(), kIPBarHeight);
  m_footerLabel = makeBar(
      QStringLiteral("background: rgb(242,242,242); color: rgb(80,80,80); font-size: 12px;"), this,
      QRect(0, m_heights.body() + kIPBarHeight, width(), kFooterHeight));
  m_footerLabel->setAlignment(Qt::AlignCenter);
  return bar;
}
