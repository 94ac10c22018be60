// One control center window per user session: a later start brings the first one's window to
// the front and ends; a first instance that died leaves nothing that stops the next start.
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include "app/SingleInstance.h"
#include "platform/simulated/SimulatedHost.h"
#include "support/TestMachine.h"
#include "system/WideText.h"

namespace {

QString channel(TestMachine& machine) {
  return QStringLiteral("Ringlark5ControlCenter-") + qtext(machine.host().sessionName());
}

bool listening(const QString& channel) {
  QLocalSocket socket;
  socket.connectToServer(channel);
  return socket.waitForConnected(100);
}

void startWindow(QProcess& program, TestMachine& machine) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(platform::SimulatedHost::kMachineVariable),
                     QString::fromStdString(machine.folder().string()));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(RL_CONTROL_CENTER), {});
}

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT
 private slots:
  void aLaterStartAsksTheFirstForItsWindow();
  void aSecondProgramEndsAndADeadFirstLeavesNothingBehind();
};

void SingleInstanceTest::aLaterStartAsksTheFirstForItsWindow() {
  TestMachine machine;
  SingleInstance first;
  QVERIFY(first.claim());
  QSignalSpy asked(&first, &SingleInstance::activationRequested);
  SingleInstance second;
  QVERIFY(!second.claim());
  QVERIFY(second.activateFirst());
  QTRY_COMPARE(asked.count(), 1);

  // Anything else on the channel is ignored.
  for (const QByteArray& other : {QByteArray("quit\n"), QByteArray(100000, 'a'), QByteArray()}) {
    QLocalSocket socket;
    socket.connectToServer(channel(machine));
    QVERIFY(socket.waitForConnected(1000));
    socket.write(other);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
  }
  QTest::qWait(200);
  QCOMPARE(asked.count(), 1);
}

void SingleInstanceTest::aSecondProgramEndsAndADeadFirstLeavesNothingBehind() {
  TestMachine machine;
  QProcess first;
  startWindow(first, machine);
  QTRY_VERIFY_WITH_TIMEOUT(listening(channel(machine)), 20000);

  QProcess second;
  startWindow(second, machine);
  QVERIFY(second.waitForFinished(15000));
  QCOMPARE(second.exitStatus(), QProcess::NormalExit);
  QCOMPARE(second.exitCode(), 0);
  QCOMPARE(first.state(), QProcess::Running);

  first.kill();  // a crash: the channel's file stays, the mutex goes with the process
  QVERIFY(first.waitForFinished(5000));
  QProcess third;
  startWindow(third, machine);
  QTRY_VERIFY_WITH_TIMEOUT(listening(channel(machine)), 20000);
  QCOMPARE(third.state(), QProcess::Running);
  third.kill();
  third.waitForFinished(5000);
}

QTEST_MAIN(SingleInstanceTest)
#include "test_single_instance.moc"
