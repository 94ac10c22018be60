// The main window's controls, placed at the pixel positions of the product's layout.
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>
#include <functional>

#include "app/DashboardRows.h"
#include "app/MainWindow.h"
#include "app/SideMenu.h"
#include "common/Globals.h"
#include "services/ServiceCatalogue.h"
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

QLabel* MakeLabel(const QString& text, QWidget* parent, const QRect& geometry) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(geometry);
  return label;
}

QPushButton* MakeButton(const QString& caption, const QString& name, QWidget* parent, QPoint at,
                        QSize size = {90, 30}) {
  auto* button = NewNamed<QPushButton>(name, caption, parent);
  button->setGeometry(QRect(at, size));
  return button;
}

// A page's buttons share one width: the widest caption's in the user's font and scaling, up to
// the descriptions beside them, so that a caption such as "Permissions" is never cut.
void FitButtonsToCaptions(const QList<QPushButton*>& buttons) {
  int width = 0;
  for (QPushButton* button : buttons) {
    button->ensurePolished();  // the style and font it will be shown with
    width = std::max(width, button->sizeHint().width());
  }
  width = std::clamp(width, 90, kDescriptionLeft - 11 - 2);
  for (QPushButton* button : buttons) button->resize(width, button->height());
}

QLabel* MakeBar(const QString& style, QWidget* parent, const QRect& geometry) {
  auto* bar = MakeLabel(QString(), parent, geometry);
  bar->setStyleSheet(style);
  return bar;
}

// The IP bar reports double-clicks.
class DoubleClickLabel : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> onDoubleClick;

 protected:
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (onDoubleClick) onDoubleClick();
  }
};
}  // namespace

void MainWindow::BuildWindow() {
  setWindowTitle(QStringLiteral("Ringlark 5 Service Control Center"));
  setFixedSize(kWidth, kHeight);
  CentreOnScreen(this);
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
  BuildMenu()->setGeometry(0, 0, kMenuWidth, kBodyHeight);
  BuildCentre()->setGeometry(kMenuWidth, 0, kCentreWidth, kBodyHeight);
  BuildRightColumn()->setGeometry(kMenuWidth + kCentreWidth, 0, kRightWidth, kBodyHeight);
  BuildBottomBars();
}

QWidget* MainWindow::BuildMenu() {
  MenuGroup = NewNamed<SideMenu>("MenuGroup", this);
  MenuGroup->setIconSize(QSize(32, 32));
  MenuGroup->setFrameShape(QFrame::NoFrame);
  MenuGroup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  MenuGroup->setTextElideMode(Qt::ElideNone);
  MenuGroup->setWordWrap(true);
  QFont menuFont = font();
  menuFont.setPixelSize(13);
  MenuGroup->setFont(menuFont);
  MenuGroup->setStyleSheet(
      QStringLiteral("QListWidget { background: rgb(242,242,242); outline: 0; }"
                     "QListWidget::item { padding: 4px 2px; color: black; }"
                     "QListWidget::item:selected { background: rgb(204,230,255); color: black; }"
                     // where the keyboard is, when the menu has it
                     "QListWidget::item:focus { border: 1px dotted black; }"));
  new QListWidgetItem(QIcon(MenuIconPixmap(3)), QStringLiteral("Home"), MenuGroup);
  for (int row = 0; row < 8; ++row) {
    const auto& dashboardRow = DashboardRows()[std::size_t(row)];
    auto* item = new QListWidgetItem(QIcon(MenuIconPixmap(dashboardRow.menuIcon)),
                                     dashboardRow.menuCaption, MenuGroup);
    if (!kServiceCatalogue[std::size_t(row)].shown) MenuGroup->HideItem(item);
  }
  // Clicks and the arrow keys both move the selection; the page follows it.
  connect(MenuGroup, &QListWidget::currentRowChanged, this, Reported(this, [this](int item) {
            if (item >= 0) ShowPage(item);
          }));
  return MenuGroup;
}

QWidget* MainWindow::BuildCentre() {
  auto* centre = new QWidget(this);
  HeaderPanel = MakeBar(QStringLiteral("background: rgb(117,117,117); color: white; "
                                       "font-weight: bold; font-size: 17px; padding-left: 8px;"),
                        centre, QRect(0, 0, kCentreWidth, kHeaderHeight));
  HeaderPanel->setObjectName(QStringLiteral("HeaderPanel"));
  Pages = NewNamed<QStackedWidget>("Pages", centre);
  Pages->setGeometry(0, kHeaderHeight, kCentreWidth, kPageHeight);
  Pages->addWidget(BuildHomePage());
  for (int row = 0; row < 8; ++row) {
    QWidget* page = BuildServicePage(row);
    Pages->addWidget(page);  // the window's font from here on
    FitButtonsToCaptions(page->findChildren<QPushButton*>());
  }
  return centre;
}

QWidget* MainWindow::BuildHomePage() {
  auto* page = NewNamed<QWidget>("tabHome");
  QLabel* heading = MakeLabel(QStringLiteral("Service Status Overview"), page,
                              QRect(10, 0, kCentreWidth - 20, kHomeTop));
  heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 19px;"));
  int line = 0;
  for (int row = 0; row < 8; ++row) {
    const auto& dashboardRow = DashboardRows()[std::size_t(row)];
    auto& controls = m_rows[std::size_t(row)];
    controls.lblOverview =
        NewNamed<GlyphLabel>(QStringLiteral("lbl%1Overview").arg(dashboardRow.infix),
                             dashboardRow.homeCaption, 20, page);
    controls.lblOverview->setBold(true);
    controls.lblOverview->setGlyph(2);
    controls.lblOverview->setCursor(Qt::PointingHandCursor);
    controls.lblVersion = NewNamed<QLabel>(QStringLiteral("lbl%1Version").arg(dashboardRow.infix),
                                           QStringLiteral("Please wait...."), page);
    controls.lblVersion->setAccessibleName(
        QStringLiteral("%1 version").arg(dashboardRow.homeCaption));
    connect(controls.lblOverview, &GlyphLabel::clicked, this,
            Reported(this, [this, row] { ShowPage(row + 1); }));
    // Hidden rows take no line: the shown ones close up.
    const bool shown = kServiceCatalogue[std::size_t(row)].shown;
    controls.lblOverview->setVisible(shown);
    controls.lblVersion->setVisible(shown);
    if (!shown) continue;
    controls.lblOverview->setGeometry(30, kHomeTop + line * kHomeLine, 280, kHomeLine);
    // To the page's edge: "Please wait...." must show whole in any fallback font.
    controls.lblVersion->setGeometry(319, kHomeTop + line * kHomeLine, kCentreWidth - 319,
                                     kHomeLine);
    ++line;
  }
  connect(MakeButton(QStringLiteral("Start All Services"), QStringLiteral("btnStartAllServices"),
                     page, {65, 359}, {139, 30}),
          &QPushButton::clicked, this, Reported(this, &MainWindow::StartAllServices));
  connect(MakeButton(QStringLiteral("Stop All Services"), QStringLiteral("btnStopAllServices"),
                     page, {225, 359}, {139, 30}),
          &QPushButton::clicked, this, Reported(this, &MainWindow::StopAllServices));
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

QWidget* MainWindow::BuildServicePage(int row) {
  const auto& dashboardRow = DashboardRows()[std::size_t(row)];
  const QString infix = dashboardRow.infix;
  auto& controls = m_rows[std::size_t(row)];
  auto* page = NewNamed<QWidget>(dashboardRow.tabName);
  MakeLabel(dashboardRow.pageTitle, page, QRect(11, 6, kCentreWidth - 20, 24));
  struct Action {
    QPushButton** control;
    const char* caption;
    const char* description;
    void (MainWindow::*onClick)(int);
  };
  const Action actions[] = {
      {&controls.btnInstall, "Install", "Install the service.", &MainWindow::InstallClick},
      {&controls.btnStart, "Start", "Start the service.", &MainWindow::StartClick},
      {&controls.btnStop, "Stop", "Stop the service.", &MainWindow::StopClick},
      {&controls.btnUninstall, "Uninstall", "Uninstall the service.", &MainWindow::UninstallClick}};
  // Every page has a "Start" button: screen readers hear which service it starts.
  const QString service = dashboardRow.menuCaption;
  int index = 0;
  auto place = [&](const QString& caption, const QString& name, const char* description,
                   const QString& accessibleName) {
    const int y = kButtonTop + index++ * kButtonStep;
    MakeLabel(description, page, QRect(kDescriptionLeft, y, kCentreWidth - 120, 30));
    QPushButton* button = MakeButton(caption, name, page, {11, y});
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
            Reported(this, [this, row, handler = action.onClick] { (this->*handler)(row); }));
  }
  for (const auto& button : dashboardRow.buttons) {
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
  controls.btnRecovery = MakeButton(QStringLiteral("Recovery"),
                                    QStringLiteral("btn%1Recovery").arg(infix), page, {11, y});
  controls.btnRecovery->setAccessibleName(QStringLiteral("%1 Recovery").arg(service));
  controls.btnRecovery->setEnabled(false);
  connect(controls.btnRecovery, &QPushButton::clicked, this,
          Reported(this, [this, row] { RecoveryClick(row); }));
  controls.lblRecovery = NewNamed<QLabel>(QStringLiteral("lbl%1Recovery").arg(infix), page);
  controls.lblRecovery->setGeometry(kDescriptionLeft, y - 1, kCentreWidth - 120, 32);
  controls.lblRecovery->setStyleSheet(QStringLiteral("font-size: 12px;"));
  controls.lblRecovery->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  MakeLabel(QStringLiteral("Service Status:"), page,
            QRect(11, kPageHeight - kStatusStrip, 115, kStatusStrip));
  controls.lblStatus = NewNamed<GlyphLabel>(QStringLiteral("lbl%1Status").arg(infix),
                                            QStringLiteral("Checking service status..."), 16, page);
  controls.lblStatus->setGlyph(2);
  controls.lblStatus->setAccessibleDescription(QStringLiteral("%1 service status").arg(service));
  controls.lblStatus->setGeometry(128, kPageHeight - kStatusStrip, kCentreWidth - 132,
                                  kStatusStrip);
  return page;
}

QWidget* MainWindow::BuildRightColumn() {
  auto* column = new QWidget(this);
  struct Entry {
    const char* caption;
    const char* name;
    std::function<void()> onClick;
  };
  const Entry entries[] = {
      {"Options", "btnSettings", [] { ShowModalDialog<OptionsDialog>(); }},
      {"Exit", "btnExit", [this] { close(); }},
      {"Help", "btnHelp", [this] { ShowHelpForPage(); }},
      {"About", "btnAbout", [this] { ShowAbout(); }},
  };
  int y = 10;
  for (const auto& entry : entries) {
    connect(MakeButton(entry.caption, entry.name, column, {10, y}), &QPushButton::clicked, this,
            Reported(this, entry.onClick));
    y += 36;
  }
  QLabel* icon = MakeLabel(QString(), column, QRect(22, kBodyHeight - 64 - 16, 64, 64));
  icon->setPixmap(ProductIconPixmap(64));
  return column;
}

QWidget* MainWindow::BuildBottomBars() {
  auto* bar = NewNamed<DoubleClickLabel>(
      "pnlServerIPAddress", QStringLiteral("Checking IP Address ... please wait"), this);
  bar->setGeometry(0, kBodyHeight, kWidth, kIPBarHeight);
  bar->setAlignment(Qt::AlignCenter);
  bar->setStyleSheet(
      QStringLiteral("background: rgb(19,115,169); color: white; font-weight: bold;"));
  bar->onDoubleClick = [this] { pnlServerIPAddressDblClick(); };
  pnlServerIPAddress = bar;
  pnlFooter = MakeBar(
      QStringLiteral("background: rgb(242,242,242); color: rgb(80,80,80); font-size: 12px;"), this,
      QRect(0, kBodyHeight + kIPBarHeight, kWidth, kFooterHeight));
  pnlFooter->setAlignment(Qt::AlignCenter);
  return bar;
}
