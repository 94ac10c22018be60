// The machine tool's exec passes the program's exit code on, so scripts can act on a failed
// "/install".
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include "support/TestMachine.h"

namespace {

int exec(const TestMachine& machine, const QStringList& program, QString* errors = nullptr) {
  QProcess tool;
  tool.start(QStringLiteral(RL_SIMMACHINE),
             QStringList{"exec", QString::fromStdString(machine.folder().string())} + program);
  EXPECT_TRUE(tool.waitForFinished(60000));
  if (errors) *errors = QString::fromLocal8Bit(tool.readAllStandardError());
  return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

TEST(MachineTool, ExecExitsWithTheProgramsExitCode) {
  TestMachine machine;
  machine.installStandin("Ringlark5Server.exe", L"C:\\Ringlark5Server\\Ringlark5Server.exe");
  const QString server = QStringLiteral("C:\\Ringlark5Server\\Ringlark5Server.exe");

  EXPECT_EQ(exec(machine, {server, "/install"}), 0);
  // A second install is refused with "The specified service already exists." (1073), of which
  // the process's exit status keeps the low byte.
  EXPECT_EQ(exec(machine, {server, "/install"}), 1073 & 0xFF);

  QString errors;
  EXPECT_EQ(exec(machine, {"C:\\Missing\\Missing.exe"}, &errors), 1);
  EXPECT_TRUE(errors.contains("cannot find the file")) << errors.toStdString();
}

}  // namespace
