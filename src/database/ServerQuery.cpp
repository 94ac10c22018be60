#include "database/ServerQuery.h"

#include <QSqlError>
#include <stdexcept>

#include "database/DatabaseError.h"

ServerQuery::ServerQuery(DatabaseSession& session, const ServerCall& call)
    : m_session(session), m_call(call) {}

ServerQuery& ServerQuery::setParam(const QString& name, const QVariant& value) {
  if (!m_call.parameters.contains(name))
    throw std::logic_error((m_call.name + " has no parameter " + name).toStdString());
  m_params.insert(name, value);
  return *this;
}

ServerQuery& ServerQuery::setForwardOnly() {
  m_forwardOnly = true;
  return *this;
}

void ServerQuery::open() {
  prepare();
  execute();
}

void ServerQuery::prepare() {
  m_session.ensureOpen();
  m_query = QSqlQuery(m_session.connection());
  m_query.setForwardOnly(m_forwardOnly);
  if (!m_session.answered(m_query, [this] { return m_query.prepare(m_call.sql); }))
    throw DatabaseError(m_query.lastError());
  for (const QString& name : m_call.parameters)
    m_query.bindValue(u':' + name, m_params.value(name));
}

void ServerQuery::execute() {
  if (!m_session.answered(m_query, [this] { return m_query.exec(); }))
    throw DatabaseError(m_query.lastError());
  m_record = m_query.record();
}

void ServerQuery::execProc() {
  open();
  m_query = QSqlQuery();  // releases the preparation
}

bool ServerQuery::next() {
  if (m_session.answered(m_query, [this] { return m_query.next(); })) return true;
  // A forward-only result set meets a server error while it is read.
  if (m_query.lastError().isValid()) throw DatabaseError(m_query.lastError());
  return false;
}

int ServerQuery::recordCount() const {
  return m_query.size();
}

int ServerQuery::indexOf(const QString& column) const {
  if (!m_call.columns.contains(column))
    throw std::logic_error((m_call.name + " has no column " + column).toStdString());
  const int index = m_record.indexOf(column);
  if (index < 0) throw DatabaseError(QStringLiteral("Field '%1' not found").arg(column));
  return index;
}

QVariant ServerQuery::field(const QString& column) const {
  return m_query.value(indexOf(column));
}

qint32 ServerQuery::integerAt(int index) const {
  const QVariant value = m_query.value(index);
  return value.isNull() ? 0 : value.toInt();
}

QString ServerQuery::stringAt(int index) const {
  const QVariant value = m_query.value(index);
  return value.isNull() ? QString() : value.toString();
}

bool ServerQuery::asBoolean(const QString& column) const {
  const QVariant value = field(column);
  return !value.isNull() && value.toBool();
}

qint32 ServerQuery::asInteger(const QString& column) const {
  const QVariant value = field(column);
  return value.isNull() ? 0 : value.toInt();
}

double ServerQuery::asFloat(const QString& column) const {
  const QVariant value = field(column);
  return value.isNull() ? 0.0 : value.toDouble();
}

QString ServerQuery::asString(const QString& column) const {
  const QVariant value = field(column);
  return value.isNull() ? QString() : value.toString();
}

QDateTime ServerQuery::asDateTime(const QString& column) const {
  const QVariant value = field(column);
  return value.isNull() ? QDateTime() : value.toDateTime();
}
