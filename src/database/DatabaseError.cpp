#include "database/DatabaseError.h"

#include <QRegularExpression>
#include <QStringList>

#include "database/DatabaseConnect.h"

namespace {

// The client library lays its message out over lines: "ERROR:  text" or "FATAL:  text", then
// fields such as "DETAIL:  ", "HINT:  " and "CONTEXT:  ", its own advice indented by a tab. The
// driver appends the SQLSTATE in brackets ("()" when there is none) and names itself in its text.
const QRegularExpression kSeverityLabel(QStringLiteral("\\b\\p{Lu}+:  "));
const QRegularExpression kFieldStart(QStringLiteral("^(\\p{Lu}+:  |LINE \\d+: )"));
// Where in the server's code or in the statement the error arose: no help to the reader.
const QRegularExpression kWhereField(
    QStringLiteral("^(QUERY|CONTEXT|LOCATION|STATEMENT|LINE \\d+):"));
const QString kDriverPrefix = QStringLiteral("QPSQL: ");

// The client library's words for a link that is gone or never answered, and what they mean to
// the reader (the library's text stays in the details).
struct LinkFault {
  const char* clientWords;
  const char* meaning;
};
constexpr LinkFault kLinkFaults[] = {
    {"SSL SYSCALL error: EOF detected", "The database server closed the connection."},
    {"server closed the connection", "The database server closed the connection."},
    {"SSL connection has been closed unexpectedly", "The database server closed the connection."},
    {"terminating connection", "The database server closed the connection."},
    {"no connection to the server", "The connection to the database server was lost."},
    {"could not receive data from server", "The connection to the database server was lost."},
    {"could not send data to server", "The connection to the database server was lost."},
    {"timeout expired", "The database server did not answer in time."},
    {"Connection refused", "The database server did not accept the connection."},
};

// Ended by a full stop, unless it ends already. The case stays: the server's primary messages
// start in lower case, and callers may put them after a text of their own.
QString sentence(QString text) {
  if (!QStringLiteral(".?!:").contains(text.back())) text += u'.';
  return text;
}

// Each line of the message that says what went wrong, as a sentence of its own.
QStringList sentencesOf(const QString& message) {
  QStringList sentences;
  bool where = false;
  for (const QString& line : message.split(u'\n')) {
    if (kFieldStart.match(line).hasMatch()) where = kWhereField.match(line).hasMatch();
    const QString words = QString(line).remove(kSeverityLabel).simplified();
    if (!where && !words.isEmpty()) sentences << sentence(words);
  }
  return sentences;
}

// The client library's whole text, for the details.
QString clientText(const QSqlError& error) {
  QStringList parts;
  for (const QString& part : {error.databaseText().trimmed(), error.driverText().trimmed()})
    if (!part.isEmpty() && !parts.contains(part)) parts << part;
  return parts.join(u'\n');
}

// The server's reason where there is one ("password authentication failed ..."), else the
// driver's, in plain sentences.
QString messageOf(const QSqlError& error) {
  QString server = error.databaseText().trimmed();
  const QString code = QStringLiteral("\n(%1)").arg(error.nativeErrorCode());
  if (server.endsWith(code)) server.chop(code.size());
  QStringList sentences = sentencesOf(server);
  if (sentences.isEmpty()) {
    QString driver = error.driverText();
    if (driver.startsWith(kDriverPrefix)) driver.remove(0, kDriverPrefix.size());
    sentences = sentencesOf(driver);
  }
  return sentences.join(u' ');
}

}  // namespace

DatabaseError::DatabaseError(const QSqlError& error)
    : DatabaseError(messageOf(error), clientText(error)) {}

void sayingWhatWasNotDone(const QString& notDone, const std::function<void()>& work) {
  try {
    work();
  } catch (const DatabaseConnectError&) {
    throw;
  } catch (const DatabaseError& error) {
    const QString details = error.details().isEmpty() ? error.message() : error.details();
    throw DatabaseError(notDone + QStringLiteral(": ") + plainReason(error) + u'.', details);
  }
}

QString plainReason(const DatabaseError& error) {
  QString reason = error.message();
  for (const LinkFault& fault : kLinkFaults) {
    const QLatin1String text(fault.clientWords);
    if (error.details().contains(text) || reason.contains(text)) {
      reason = QString::fromLatin1(fault.meaning);
      break;
    }
  }
  if (reason.endsWith(u'.')) reason.chop(1);
  if (reason.size() > 1 && reason[1].isLower()) reason[0] = reason[0].toLower();
  return reason;
}

QString noAnswerMessage(int seconds) {
  return QStringLiteral("The database server did not answer within %1 seconds.").arg(seconds);
}

bool isServerTimeLimit(const QSqlError& error) {
  // query_canceled (statement_timeout; this program cancels nothing) and lock_not_available.
  const QString code = error.nativeErrorCode();
  return code == QLatin1String("57014") || code == QLatin1String("55P03");
}
