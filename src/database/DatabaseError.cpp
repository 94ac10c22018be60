#include "database/DatabaseError.h"

#include <QRegularExpression>
#include <QStringList>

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

DatabaseError::DatabaseError(const QSqlError& error) : DatabaseError(messageOf(error)) {}

QString noAnswerMessage(int seconds) {
  return QStringLiteral("The database server did not answer within %1 seconds.").arg(seconds);
}

bool isServerTimeLimit(const QSqlError& error) {
  // query_canceled (statement_timeout; this program cancels nothing) and lock_not_available.
  const QString code = error.nativeErrorCode();
  return code == QLatin1String("57014") || code == QLatin1String("55P03");
}
