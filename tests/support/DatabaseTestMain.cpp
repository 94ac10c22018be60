// Entry of the database test programs: the application with the program's top-level error
// report, and the test server to this program alone while it runs.
#include "support/DatabaseTestMain.h"

#include "support/TestDatabase.h"
#include "widgets/Application.h"

int runDatabaseTests(int argc, char** argv,
                     const std::function<std::unique_ptr<QObject>()>& makeTest) {
  Application app(argc, argv);
  DatabaseTestLock lock;
  const std::unique_ptr<QObject> test = makeTest();
  return QTest::qExec(test.get(), argc, argv);
}
