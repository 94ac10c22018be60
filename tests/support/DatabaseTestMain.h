#pragma once
// The main of a database test program: RL_DATABASE_TEST_MAIN(TestClass) at the end of its file.
#include <QObject>
#include <QTest>
#include <functional>
#include <memory>

// Runs the test object that makeTest makes once the application and the server's lock exist.
int runDatabaseTests(int argc, char** argv,
                     const std::function<std::unique_ptr<QObject>()>& makeTest);

#define RL_DATABASE_TEST_MAIN(TestClass)                                                         \
  int main(int argc, char** argv) {                                                              \
    QTEST_SET_MAIN_SOURCE_PATH                                                                   \
    return runDatabaseTests(argc, argv, [] { return std::unique_ptr<QObject>(new TestClass); }); \
  }
