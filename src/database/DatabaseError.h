#pragma once
// An error reported by the database server or its client library; what() is UTF-8 and carries
// the server's own reason in plain sentences, without the client library's layout; the client
// library's own text stays in the details.
#include <QSqlError>
#include <QString>
#include <functional>
#include <stdexcept>

class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const QString& message, const QString& details = {})
      : std::runtime_error(message.toStdString()), m_details(details) {}
  explicit DatabaseError(const QSqlError& error);

  QString message() const { return QString::fromUtf8(what()); }
  const QString& details() const { return m_details; }  // the client library's text, if any

 private:
  QString m_details;
};

// Runs work; a DatabaseError it raises comes out as one sentence that says what was not done and
// why, a lost link in plain words ("The settings were not saved: the database server closed the
// connection."), the client library's text in the details. A failed connect passes as it is: it
// has its own box.
void sayingWhatWasNotDone(const QString& notDone, const std::function<void()>& work);
// The reason as the end of such a sentence: "the database server closed the connection".
QString plainReason(const DatabaseError& error);

// "The database server did not answer within N seconds."
QString noAnswerMessage(int seconds);
// Whether the server ended a statement at its time limit or at its lock-wait limit.
bool isServerTimeLimit(const QSqlError& error);
