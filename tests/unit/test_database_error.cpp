// What a window says when a database step fails: the step not done and the reason in words, the
// client library's own text kept for the details.
#include <gtest/gtest.h>

#include <QSqlError>
#include <string>

#include "database/DatabaseConnect.h"
#include "database/DatabaseError.h"

namespace {

struct ReasonCase {
  const char* databaseText;
  const char* driverText;
  const char* reason;
};

const ReasonCase kReasons[] = {
    {"", "SSL SYSCALL error: EOF detected\n", "the database server closed the connection"},
    {"FATAL:  terminating connection due to administrator command\n(57P01)",
     "QPSQL: Unable to create query", "the database server closed the connection"},
    {"", "no connection to the server\n", "the connection to the database server was lost"},
    {"", "connection to server at \"127.0.0.254\", port 12600 failed: timeout expired\n",
     "the database server did not answer in time"},
    {"ERROR:  permission denied for function ClearMessageQueue\n(42501)", "",
     "permission denied for function ClearMessageQueue"},
    {"ERROR:  SQL logging is already switched on\n(P0001)", "",
     "SQL logging is already switched on"},
};

TEST(DatabaseError, aStepNotDoneSaysWhyInWordsAndKeepsTheLibrarysText) {
  for (const ReasonCase& c : kReasons) {
    SCOPED_TRACE(c.driverText);
    const QString server = QString::fromUtf8(c.databaseText);
    const QString code = server.isEmpty() ? QString() : server.section(u'(', -1).chopped(1);
    const QSqlError library(QString::fromUtf8(c.driverText), QString::fromUtf8(c.databaseText),
                            QSqlError::StatementError, code);
    try {
      sayingWhatWasNotDone(QStringLiteral("The settings were not saved"),
                           [&] { throw DatabaseError(library); });
      FAIL() << "nothing raised";
    } catch (const DatabaseError& error) {
      EXPECT_EQ(
          error.message(),
          QStringLiteral("The settings were not saved: %1.").arg(QString::fromUtf8(c.reason)));
      const QString firstLine =
          QString::fromUtf8(*c.databaseText ? c.databaseText : c.driverText).section(u'\n', 0, 0);
      EXPECT_TRUE(error.details().contains(firstLine)) << error.details().toStdString();
    }
  }
}

TEST(DatabaseError, aFailedConnectPassesAsItIs) {
  EXPECT_THROW(sayingWhatWasNotDone(QStringLiteral("The settings were not saved"),
                                    [] { throw DatabaseConnectError(QStringLiteral("Refused.")); }),
               DatabaseConnectError);
}

TEST(DatabaseError, aMessageOfTheProgramsOwnIsItsOwnDetail) {
  try {
    sayingWhatWasNotDone(QStringLiteral("The queue was not cleared"),
                         [] { throw DatabaseError(noAnswerMessage(5)); });
    FAIL() << "nothing raised";
  } catch (const DatabaseError& error) {
    EXPECT_EQ(error.message().toStdString(),
              "The queue was not cleared: the database server did not answer within 5 seconds.");
    EXPECT_EQ(error.details(), noAnswerMessage(5));
  }
}

}  // namespace
