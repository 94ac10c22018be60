// Stand-in log viewer: shows the named log of the machine it runs on.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>

#include "StandinLog.h"
#include "platform/simulated/VersionBlock.h"

[[gnu::used]] static const platform::VersionInfoBlock kVersionResource =
    platform::makeVersionBlock(STANDIN_VERSION);

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QString logName = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  QPlainTextEdit view;
  view.setReadOnly(true);
  view.setWindowTitle(QStringLiteral("Log Viewer - %1").arg(logName.isEmpty() ? "(no log)" : logName));
  view.resize(720, 480);
  auto machine = machineFromEnvironment();
  QFile file(machine ? QString::fromStdString(machine->nativePath(standinLogPath(logName.toStdWString())).string())
                     : QString());
  if (!logName.isEmpty() && file.open(QIODevice::ReadOnly))
    view.setPlainText(QString::fromUtf8(file.readAll()));
  else
    view.setPlainText(QStringLiteral("The log \"%1\" has no entries yet.").arg(logName));
  view.show();
  return app.exec();
}
