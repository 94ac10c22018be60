#pragma once
// An error reported by the database server or its client library; what() is UTF-8 and carries
// the server's own reason in plain sentences, without the client library's layout.
#include <QSqlError>
#include <QString>
#include <stdexcept>

class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const QString& message) : std::runtime_error(message.toStdString()) {}
  explicit DatabaseError(const QSqlError& error);
};

// "The database server did not answer within N seconds."
QString noAnswerMessage(int seconds);
// Whether the server ended a statement at its time limit or at its lock-wait limit.
bool isServerTimeLimit(const QSqlError& error);
