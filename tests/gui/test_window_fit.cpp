// Every window fits the available screen area at 100%, 150% and 200% on the administrators'
// screen sizes: a window larger than the screen shrinks or scrolls rather than leave its title
// bar, its buttons or its last rows off-screen; the main window does not scroll and keeps every
// button, the status line and the address bar in view. Each case runs in a process of its own, as
// the scale is fixed at start.
#include <QAbstractButton>
#include <QDir>
#include <QLayout>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include "app/MainWindow.h"
#include "app/ServiceTable.h"
#include "courierbay/CourierbayQueueDialog.h"
#include "courierbay/CourierbaySettingsDialog.h"
#include "database/ProductDatabase.h"
#include "diagnostics/ReportPreview.h"
#include "support/DashboardFixture.h"
#include "support/DialogCatalogue.h"
#include "support/ModalAnswerer.h"

namespace {

const char kCaseVariable[] = "RL_WINDOW_FIT_CASE";

// A button the window shows but cuts off: outside it and not on a page that scrolls.
QString buttonOutside(QWidget* window) {
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(window) || button->window() != window) continue;
    const QRect at(button->mapTo(window, QPoint(0, 0)), button->size());
    if (!window->rect().contains(at)) return button->objectName();
  }
  return {};
}

// A tool bar too narrow for its buttons hides the last ones behind its overflow arrow.
QString actionHidden(QWidget* window) {
  for (QToolBar* bar : window->findChildren<QToolBar*>())
    for (QAction* action : bar->actions()) {
      QWidget* button = bar->widgetForAction(action);
      if (!action->isSeparator() && button && !button->isVisible()) return action->text();
    }
  return {};
}

// The main window's own controls on a page: its buttons, the status line and the address bar.
QList<QWidget*> ownControls(MainWindow& window) {
  QList<QWidget*> controls;
  for (QPushButton* button : window.findChildren<QPushButton*>()) controls << button;
  for (QWidget* status : window.findChildren<QWidget*>(QRegularExpression("^lbl.*Status$")))
    controls << status;
  controls << window.findChild<QWidget*>("pnlServerIPAddress");
  return controls;
}

// The main window at this scale: it does not scroll, and on every page each control it shows
// lies in the part of the window in view; a side menu cut to its icons tells each caption in a
// tip.
int mainWindowFailures() {
  int failures = 0;
  MainWindow window;
  window.show();
  QCoreApplication::processEvents();
  auto* scroll = window.findChild<QScrollArea*>("qt_screenfit_scroll");
  if (scroll && scroll->horizontalScrollBar()->isVisible()) {
    std::printf("Main window: scrolls sideways\n");
    ++failures;
  }
  if (scroll && scroll->verticalScrollBar()->isVisible()) {
    std::printf("Main window: scrolls down\n");
    ++failures;
  }
  QWidget* view = scroll ? scroll->viewport() : &window;
  for (int page = 0; page <= int(kServices.size()); ++page) {
    window.showPage(page);
    QCoreApplication::processEvents();
    for (QWidget* control : ownControls(window)) {
      if (!control || !control->isVisible()) continue;
      const QRect at(control->mapTo(view, QPoint(0, 0)), control->size());
      if (!view->rect().contains(at)) {
        std::printf("Main window page %d: %s is out of view\n", page,
                    qPrintable(control->objectName()));
        ++failures;
      }
    }
  }
  auto* menu = window.findChild<QListWidget*>("MenuGroup");
  for (int row = 0; row < menu->count(); ++row) {
    QListWidgetItem* item = menu->item(row);
    const bool cut = item->text().isEmpty() || menu->visualItemRect(item).right() > menu->width();
    if (!item->isHidden() && cut && item->toolTip().isEmpty()) {
      std::printf("Main window: menu item %d is cut without a tip\n", row);
      ++failures;
    }
  }
  return failures;
}

// In the case's process: each window shown, one line for each that does not fit.
int checkEveryWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  TestMachine machine;
  ProductDatabase dataModule;
  ModalAnswerer answerer;
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  std::vector<CentredDialog> windows = settingsDialogs(dataModule);
  windows.insert(windows.begin(), {"Main window", make<MainWindow>});
  // The database windows, which say in a box that there is no database.
  windows.push_back(
      {"Courierbay Message Queue", [&] { return placed<CourierbayQueueDialog>(dataModule); }});
  windows.push_back(
      {"Courierbay Settings", [&] { return placed<CourierbaySettingsDialog>(dataModule); }});
  ReportUserDataSet noRows;
  const SQLPerformanceLogReport report(noRows);
  windows.push_back({"SQL Performance Log preview", [&] { return placed<ReportPreview>(report); }});
  int failures = 0;
  for (const CentredDialog& entry : windows) {
    std::unique_ptr<QWidget> window = entry.make();
    const QSize least = window->minimumSizeHint();  // its layout's, before any fitting
    window->show();
    QCoreApplication::processEvents();
    const QRect frame = window->frameGeometry();
    const bool scrolls = window->findChild<QScrollArea*>("qt_screenfit_scroll") != nullptr;
    if (!area.contains(frame)) {
      std::printf("%s: %dx%d at %d,%d outside %dx%d\n", entry.name, frame.width(), frame.height(),
                  frame.x(), frame.y(), area.width(), area.height());
      ++failures;
    }
    QString cut = scrolls ? QString() : buttonOutside(window.get());
    // Only a window as wide as the screen may leave buttons to its tool bar's overflow arrow.
    if (cut.isEmpty() && frame.width() < area.width()) cut = actionHidden(window.get());
    if (!cut.isEmpty()) {
      std::printf("%s: %s is out of sight\n", entry.name, qPrintable(cut));
      ++failures;
    }
    // Scrolling hides buttons and rows: a window whose layout could give way shrinks instead.
    if (scrolls && least.isValid() && least.width() <= window->width() &&
        least.height() <= window->height()) {
      std::printf("%s: scrolls although its layout could shrink to the screen\n", entry.name);
      ++failures;
    }
    // A window that fits keeps its own size and layout.
    if (scrolls && window->maximumSize().expandedTo(QSize(1, 1)) == window->size()) {
      std::printf("%s: scrolls although it fits\n", entry.name);
      ++failures;
    }
  }
  failures += mainWindowFailures();
  return failures;
}

}  // namespace

class WindowFit : public QObject {
  Q_OBJECT
 private slots:
  void everyWindowFitsTheScreen_data();
  void everyWindowFitsTheScreen();
};

void WindowFit::everyWindowFitsTheScreen_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<QString>("scale");
  for (const QSize screen : {QSize(1280, 1024), QSize(1920, 1080), QSize(2560, 1440)})
    for (const char* scale : {"1", "1.5", "2"})
      QTest::addRow("%dx%d at %s", screen.width(), screen.height(), scale)
          << screen.width() << screen.height() << QString::fromLatin1(scale);
}

void WindowFit::everyWindowFitsTheScreen() {
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(QString, scale);
  QTemporaryDir folder;
  QFile config(folder.filePath("screen.json"));
  QVERIFY(config.open(QIODevice::WriteOnly));
  config.write(QStringLiteral(R"({"windowFrameMargins":true,"screens":[{"name":"S","x":0,"y":0,)"
                              R"("width":%1,"height":%2,"logicalDpi":96,"logicalBaseDpi":96,)"
                              R"("dpr":1}]})")
                   .arg(width)
                   .arg(height)
                   .toLatin1());
  config.close();
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kCaseVariable, "1");
  environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
  environment.insert("QT_SCALE_FACTOR", scale);
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {});
  QVERIFY(child.waitForFinished(60000));
  const QString report = QString::fromLocal8Bit(child.readAllStandardOutput());
  QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
           qPrintable(report + QString::fromLocal8Bit(child.readAllStandardError())));
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsSet(kCaseVariable)) return checkEveryWindow(argc, argv);
  QApplication app(argc, argv);
  WindowFit test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_window_fit.moc"
