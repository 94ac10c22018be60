// Stand-in process monitor: lists the processes of the machine it runs on, refreshed every 2 s.
#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>

#include "StandinLog.h"
#include "platform/simulated/VersionBlock.h"

[[gnu::used]] static const platform::VersionInfoBlock kVersionResource =
    platform::makeVersionBlock(STANDIN_VERSION);

namespace {
void fill(QTableWidget& table, platform::SimulatedHost* machine) {
  auto processes = machine ? machine->processSnapshot() : std::vector<platform::ProcessEntry>{};
  table.setRowCount(int(processes.size()));
  for (int row = 0; row < int(processes.size()); ++row) {
    table.setItem(row, 0, new QTableWidgetItem(QString::fromStdWString(processes[row].exeFile)));
    table.setItem(row, 1, new QTableWidgetItem(QString::number(processes[row].processId)));
  }
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  auto machine = machineFromEnvironment();
  QTableWidget table(0, 2);
  table.setWindowTitle(QStringLiteral("Process Monitor"));
  table.setHorizontalHeaderLabels({QStringLiteral("Image Name"), QStringLiteral("PID")});
  table.horizontalHeader()->setStretchLastSection(true);
  table.resize(480, 360);
  QTimer refresh;
  QObject::connect(&refresh, &QTimer::timeout, [&] { fill(table, machine.get()); });
  fill(table, machine.get());
  refresh.start(2000);
  table.show();
  return app.exec();
}
