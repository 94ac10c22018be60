// One control center window per user session: a later start brings the first one's window to
// the front and ends; a first instance that died leaves nothing that stops the next start.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <future>

#include "app/SingleInstance.h"
#include "platform/simulated/SimulatedHost.h"
#include "support/TestMachine.h"
#include "system/WideText.h"

using namespace std::chrono_literals;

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
  void initTestCase();
  void aLaterStartAsksTheFirstForItsWindow();
  void aLaterStartTrustsTheFirstsAnswerOnly();
  void aSecondProgramEndsAndADeadFirstLeavesNothingBehind();
  void aNameAnotherUserMadeIsReportedNeitherUsedNorRemoved();
};

// The channels live in the temporary folder; killed programs leave theirs behind, in this
// test's own folder (this process and the programs it starts) rather than the machine's.
void SingleInstanceTest::initTestCase() {
  static QTemporaryDir channels;
  QVERIFY(channels.isValid());
  qputenv("TMPDIR", QFile::encodeName(channels.path()));
}

void SingleInstanceTest::aLaterStartAsksTheFirstForItsWindow() {
  TestMachine machine;
  SingleInstance first;
  QCOMPARE(first.claim(), platform::InstanceClaim::Claimed);
  QSignalSpy asked(&first, &SingleInstance::activationRequested);
  SingleInstance second;
  QCOMPARE(second.claim(), platform::InstanceClaim::HeldByThisUser);
  // The first answers from its event loop, which runs here while the second waits.
  std::future<bool> shown = std::async(std::launch::async, [&] { return second.activateFirst(); });
  QTRY_VERIFY(shown.wait_for(0s) == std::future_status::ready);
  QVERIFY(shown.get());
  QCOMPARE(asked.count(), 1);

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

// A first instance that answers and closes the channel at once is heard; one that reads the
// request and closes without an answer (its window never came up) is not.
void SingleInstanceTest::aLaterStartTrustsTheFirstsAnswerOnly() {
  for (const QByteArray& answer : {QByteArray("shown\n"), QByteArray()}) {
    TestMachine machine;
    QLocalServer first;
    QLocalServer::removeServer(channel(machine));
    QVERIFY(first.listen(channel(machine)));
    QByteArray request;
    connect(&first, &QLocalServer::newConnection, &first, [&] {
      QLocalSocket* socket = first.nextPendingConnection();
      connect(socket, &QLocalSocket::readyRead, socket, [&, socket] {
        request += socket->readAll();
        socket->write(answer);
        socket->disconnectFromServer();
      });
    });
    SingleInstance second;
    std::future<bool> shown =
        std::async(std::launch::async, [&] { return second.activateFirst(); });
    QTRY_VERIFY_WITH_TIMEOUT(shown.wait_for(0s) == std::future_status::ready, 10000);
    QCOMPARE(shown.get(), !answer.isEmpty());
    QCOMPARE(request, QByteArray("activate\n"));
  }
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

// Another user of the computer (here the account "nobody") made the session's mutex, and holds
// it, or made the channel, before this user's first start: the start says so instead of asking
// that process for a window, and leaves the other user's channel alone.
void SingleInstanceTest::aNameAnotherUserMadeIsReportedNeitherUsedNorRemoved() {
  if (::geteuid() != 0) QSKIP("playing another user needs root (chown)");
  constexpr uid_t kOtherUser = 65534;
  for (const bool squatTheMutex : {true, false}) {
    const char* what = squatTheMutex ? "the mutex" : "the channel";
    TestMachine machine;
    const QString name = channel(machine);
    QVERIFY(name.endsWith(u'-' + QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name)));
    int held = -1;
    QLocalServer squatter;
    if (squatTheMutex) {
      const std::filesystem::path sessions = machine.folder() / "sessions";
      std::filesystem::create_directories(sessions);
      const std::string lock = (sessions / (name.toStdString() + ".lock")).string();
      held = ::open(lock.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
      QVERIFY(held >= 0 && ::fchown(held, kOtherUser, kOtherUser) == 0);
      QVERIFY(::flock(held, LOCK_EX | LOCK_NB) == 0);
    } else {
      QLocalServer::removeServer(name);
      QVERIFY(squatter.listen(name));
      QVERIFY(::chown(QFile::encodeName(squatter.fullServerName()).constData(), kOtherUser,
                      kOtherUser) == 0);
    }
    SingleInstance start;
    QVERIFY2(start.claim() == platform::InstanceClaim::HeldByAnotherUser, what);
    QVERIFY(start.heldByAnotherUserText().contains(name));
    if (!squatTheMutex) {
      // Neither removed nor served on: a connect still reaches the other user's server.
      QLocalSocket socket;
      socket.connectToServer(name);
      QVERIFY(socket.waitForConnected(1000));
      QVERIFY(squatter.waitForNewConnection(1000));
    }
    if (held >= 0) ::close(held);
  }
}

QTEST_MAIN(SingleInstanceTest)
#include "test_single_instance.moc"
