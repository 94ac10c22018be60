#include "support/TestDatabase.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <atomic>
#include <stdexcept>

#include "database/ConnectionFile.h"
#include "secrets/CipherKey.h"

namespace {

QString readText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot read " + path.toStdString());
  return QString::fromUtf8(file.readAll()).trimmed();
}

}  // namespace

QString testDatabaseFolder() {
  return qEnvironmentVariable("RINGLARK_TEST_DATABASE", QStringLiteral(RL_TEST_DATABASE_DIR));
}

DatabaseTestLock::DatabaseTestLock() {
  const QByteArray path = (testDatabaseFolder() + "/tests.lock").toLocal8Bit();
  m_handle = ::open(path.constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  if (m_handle < 0 || ::flock(m_handle, LOCK_EX) != 0)
    throw std::runtime_error("cannot lock " + path.toStdString());
}

DatabaseTestLock::~DatabaseTestLock() {
  if (m_handle >= 0) ::close(m_handle);
}

TestDatabase::TestDatabase() : m_base(testDatabaseFolder()) {
  static std::atomic<int> counter{0};
  m_adminName = QStringLiteral("TestDatabaseAdmin%1").arg(++counter);
  m_addresses = readText(m_base + "/server/addresses").split(u',');
  qputenv(kCipherKeyFileVariable, (m_base + "/cipher.key").toLocal8Bit());
  qunsetenv(kCipherKeyVariable);
  qputenv(kConnectionFileVariable, connectionFilePath().toLocal8Bit());

  QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_adminName);
  admin.setHostName(m_base + "/server/socket");
  admin.setPort(kDatabasePort);
  admin.setUserName(QStringLiteral("postgres"));
  admin.setDatabaseName(QString::fromLatin1(kDatabaseName));
  if (!admin.open()) throw std::runtime_error(admin.lastError().text().toStdString());
}

TestDatabase::~TestDatabase() {
  QSqlDatabase::database(m_adminName, false).close();
  QSqlDatabase::removeDatabase(m_adminName);
}

void TestDatabase::pinNetwork(TestMachine& machine) const {
  std::vector<std::string> resolver;
  for (const QString& address : m_addresses) resolver.push_back(address.toStdString());
  machine.host().setNetwork(
      {{L"Loopback Pseudo-Interface 1", true, false, {{"127.0.0.1", true, true}}},
       {L"Ethernet", false, false, {{serverAddress().toStdString(), true, true}}}},
      resolver);
}

QString TestDatabase::connectionFilePath() const {
  return m_base + "/server/connection.conf";
}

QString TestDatabase::loginUser() {
  return value(
             "SELECT rolname FROM pg_roles "
             "WHERE rolcanlogin AND pg_has_role(oid, 'ringlark_client', 'MEMBER') AND NOT rolsuper")
      .toString();
}

QSqlQuery TestDatabase::run(const QString& sql, const QVariantList& values) {
  QSqlQuery query(QSqlDatabase::database(m_adminName, false));
  bool ok = values.isEmpty() ? query.exec(sql) : query.prepare(sql);
  if (ok && !values.isEmpty()) {
    for (const QVariant& value : values) query.addBindValue(value);
    ok = query.exec();
  }
  if (!ok)
    throw std::runtime_error(query.lastError().text().toStdString() + " in " + sql.toStdString());
  return query;
}

void TestDatabase::reseed() {
  run(readText(RL_DB_DIR "/seed.sql").remove("\\set ON_ERROR_STOP on"), {});
}

void TestDatabase::exec(const QString& sql, const QVariantList& values) {
  run(sql, values);
}

QVariant TestDatabase::value(const QString& sql, const QVariantList& values) {
  QSqlQuery query = run(sql, values);
  return query.next() ? query.value(0) : QVariant();
}

QStringList TestDatabase::column(const QString& sql, const QVariantList& values) {
  QSqlQuery query = run(sql, values);
  QStringList result;
  while (query.next()) result << query.value(0).toString();
  return result;
}

QStringList TestDatabase::queueIDs() {
  return column("SELECT queueid FROM courierbay.autoforwardqueue ORDER BY queueid");
}

int TestDatabase::loginSessions() {
  return value("SELECT count(*) FROM pg_stat_activity WHERE usename = $1", {loginUser()}).toInt();
}

DatabaseTest::DatabaseTest() {
  db.reseed();
  db.pinNetwork(machine);
  database.setServerIPAddress(db.serverAddress());
}

DatabaseTest::~DatabaseTest() = default;

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
  return QTest::qWaitFor(condition, milliseconds);
}
