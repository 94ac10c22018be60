#pragma once
// This test program's database server (started by its CTest fixture, db/test-fixture.sh): the
// program is pointed at it, and a superuser connection lets a test arrange data and see what the program
// did on the server.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "database/ProductDatabase.h"
#include "support/TestMachine.h"

class TestDatabase {
 public:
  TestDatabase();  // sets the key and connection file variables; opens the superuser connection
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  // The first address the server listens on, and one where nothing listens.
  QString serverAddress() const { return m_addresses.value(0); }
  static QString unreachableAddress() { return QStringLiteral("127.0.0.254"); }
  // Makes the machine report the server's addresses as its own.
  void pinNetwork(TestMachine& machine) const;

  QString connectionFilePath() const;
  QString loginUser();

  void reseed();  // db/seed.sql
  void exec(const QString& sql, const QVariantList& values = {});
  QVariant value(const QString& sql, const QVariantList& values = {});
  QStringList column(const QString& sql, const QVariantList& values = {});
  QStringList queueIDs();  // what the server's queue holds, in ID order
  // Sessions of the login role on the server.
  int loginSessions();

 private:
  QSqlQuery run(const QString& sql, const QVariantList& values);

  QString m_base;
  QStringList m_addresses;
  QString m_adminName;
};

// A test against the server: a simulated machine on the server's addresses, fresh seed data,
// and a data module with the server's address. A test object makes one in init() and
// destroys it in cleanup(), so that every test function starts from the same state.
class DatabaseTest {
 public:
  DatabaseTest();
  ~DatabaseTest();
  DatabaseTest(const DatabaseTest&) = delete;
  DatabaseTest& operator=(const DatabaseTest&) = delete;

  TestMachine machine;
  TestDatabase db;
  ProductDatabase database;
};

// One run at a time of a program on its server (each arranges its own data), where test runs
// overlap: held from construction to destruction.
class DatabaseTestLock {
 public:
  DatabaseTestLock();
  ~DatabaseTestLock();
  DatabaseTestLock(const DatabaseTestLock&) = delete;
  DatabaseTestLock& operator=(const DatabaseTestLock&) = delete;

 private:
  int m_handle = -1;
};

// The folder of this program's server (RINGLARK_TEST_DATABASE, set by CTest, else the build's).
QString testDatabaseFolder();

// Waits while events are processed; true when the condition held in time.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000);
