#include "app/Main.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/CommonMethods.h"
#include "common/WideText.h"
#include "platform/OsError.h"
#include "services/ServiceCatalogue.h"
#include "services/ServiceManagement.h"

namespace {
QString stateText(const ServiceRow& row) {
  const bool running = IsProcessRunning(row.processImage);
  if (running) return QStringLiteral("Service is installed and running.");
  return IsServiceInstalled(row.serviceName) ? QStringLiteral("Service is installed but NOT running.")
                                             : QStringLiteral("Service is NOT installed.");
}

QString versionText(const ServiceRow& row) {
  auto native = platform::host().nativePath(wide(row.executable));
  return QFileInfo::exists(QString::fromStdString(native.string())) ? GetFileVersion(row.executable)
                                                                    : QStringLiteral("n/a");
}
}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Ringlark 5 Service Control Center"));
  setFixedSize(697, 547);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Service Status Overview"), this);
  heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 19px;"));
  grdServices = new QTableWidget(int(kServiceCatalogue.size()), 3, this);
  grdServices->setObjectName(QStringLiteral("grdServices"));
  grdServices->setHorizontalHeaderLabels({QStringLiteral("Service"), QStringLiteral("Status"),
                                          QStringLiteral("Version")});
  grdServices->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  grdServices->verticalHeader()->hide();
  grdServices->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(heading);
  layout->addWidget(grdServices);
  FormCreate();
}

void TfrmMain::FormCreate() {
  QDir().mkpath(QString::fromStdString(platform::host().nativePath(wide(GetSettingsFolder())).string()));
  UpdateServiceStatuses();
}

void TfrmMain::UpdateServiceStatuses() {
  int line = 0;
  for (const auto& row : kServiceCatalogue) {
    QString state;
    try {
      state = stateText(row);
    } catch (const platform::OsError& error) {
      state = QString::fromUtf8(error.what()).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    }
    const QString caption = QString::fromLatin1(row.caption) + (row.shown ? "" : " (hidden)");
    grdServices->setItem(line, 0, new QTableWidgetItem(caption));
    grdServices->setItem(line, 1, new QTableWidgetItem(state));
    grdServices->setItem(line, 2, new QTableWidgetItem(versionText(row)));
    ++line;
  }
  grdServices->resizeColumnToContents(0);
}
