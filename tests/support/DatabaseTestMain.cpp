// Entry of the database test programs: the application with the program's top-level error
// report, and the test server to this program alone while it runs.
#include <gtest/gtest.h>

#include "support/TestDatabase.h"
#include "widgets/ErrorReport.h"

int main(int argc, char** argv) {
  Application app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  DatabaseTestLock lock;
  return RUN_ALL_TESTS();
}
