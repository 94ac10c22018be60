#include "database/ServerQuery.h"

#include <QSqlError>
#include <stdexcept>

#include "database/DatabaseError.h"

ServerQuery::ServerQuery(DatabaseSession& session, const ServerCall& call)
    : m_session(session), m_call(call) {}

ServerQuery& ServerQuery::SetParam(const QString& name, const QVariant& value) {
  if (!m_call.Parameters.contains(name))
    throw std::logic_error((m_call.Name + " has no parameter " + name).toStdString());
  m_params.insert(name, value);
  return *this;
}

ServerQuery& ServerQuery::SetForwardOnly() {
  m_forwardOnly = true;
  return *this;
}

void ServerQuery::Open() {
  Prepare();
  Execute();
}

void ServerQuery::Prepare() {
  m_session.EnsureOpen();
  m_query = QSqlQuery(m_session.Connection());
  m_query.setForwardOnly(m_forwardOnly);
  if (!m_session.Answered(m_query, [this] { return m_query.prepare(m_call.Sql); }))
    throw DatabaseError(m_query.lastError());
  for (const QString& name : m_call.Parameters)
    m_query.bindValue(u':' + name, m_params.value(name));
}

void ServerQuery::Execute() {
  if (!m_session.Answered(m_query, [this] { return m_query.exec(); }))
    throw DatabaseError(m_query.lastError());
  m_record = m_query.record();
}

void ServerQuery::ExecProc() {
  Open();
  m_query = QSqlQuery();  // releases the preparation
}

bool ServerQuery::Next() {
  if (m_session.Answered(m_query, [this] { return m_query.next(); })) return true;
  // A forward-only result set meets a server error while it is read.
  if (m_query.lastError().isValid()) throw DatabaseError(m_query.lastError());
  return false;
}

int ServerQuery::RecordCount() const {
  return m_query.size();
}

int ServerQuery::IndexOf(const QString& column) const {
  if (!m_call.Columns.contains(column))
    throw std::logic_error((m_call.Name + " has no column " + column).toStdString());
  const int index = m_record.indexOf(column);
  if (index < 0) throw DatabaseError(QStringLiteral("Field '%1' not found").arg(column));
  return index;
}

QVariant ServerQuery::Field(const QString& column) const {
  return m_query.value(IndexOf(column));
}

qint32 ServerQuery::IntegerAt(int index) const {
  const QVariant value = m_query.value(index);
  return value.isNull() ? 0 : value.toInt();
}

QString ServerQuery::StringAt(int index) const {
  const QVariant value = m_query.value(index);
  return value.isNull() ? QString() : value.toString();
}

bool ServerQuery::AsBoolean(const QString& column) const {
  const QVariant value = Field(column);
  return !value.isNull() && value.toBool();
}

qint32 ServerQuery::AsInteger(const QString& column) const {
  const QVariant value = Field(column);
  return value.isNull() ? 0 : value.toInt();
}

double ServerQuery::AsFloat(const QString& column) const {
  const QVariant value = Field(column);
  return value.isNull() ? 0.0 : value.toDouble();
}

QString ServerQuery::AsString(const QString& column) const {
  const QVariant value = Field(column);
  return value.isNull() ? QString() : value.toString();
}

QDateTime ServerQuery::AsDateTime(const QString& column) const {
  const QVariant value = Field(column);
  return value.isNull() ? QDateTime() : value.toDateTime();
}
