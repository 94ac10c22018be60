#include "database/ServerQuery.h"

#include <QSqlError>
#include <stdexcept>

#include "database/DatabaseError.h"

TServerQuery::TServerQuery(TDatabaseSession& session, const TServerCall& call)
    : FSession(session), FCall(call) {}

TServerQuery& TServerQuery::SetParam(const QString& name, const QVariant& value) {
  if (!FCall.Parameters.contains(name))
    throw std::logic_error((FCall.Name + " has no parameter " + name).toStdString());
  FParams.insert(name, value);
  return *this;
}

TServerQuery& TServerQuery::SetForwardOnly() {
  FForwardOnly = true;
  return *this;
}

void TServerQuery::Open() {
  Prepare();
  Execute();
}

void TServerQuery::Prepare() {
  FSession.EnsureOpen();
  FQuery = QSqlQuery(FSession.Connection());
  FQuery.setForwardOnly(FForwardOnly);
  if (!FSession.Answered(FQuery, [this] { return FQuery.prepare(FCall.Sql); }))
    throw EDatabaseError(FQuery.lastError());
  for (const QString& name : FCall.Parameters) FQuery.bindValue(u':' + name, FParams.value(name));
}

void TServerQuery::Execute() {
  if (!FSession.Answered(FQuery, [this] { return FQuery.exec(); }))
    throw EDatabaseError(FQuery.lastError());
  FRecord = FQuery.record();
}

void TServerQuery::ExecProc() {
  Open();
  FQuery = QSqlQuery();  // releases the preparation
}

bool TServerQuery::Next() {
  if (FSession.Answered(FQuery, [this] { return FQuery.next(); })) return true;
  // A forward-only result set meets a server error while it is read.
  if (FQuery.lastError().isValid()) throw EDatabaseError(FQuery.lastError());
  return false;
}

int TServerQuery::RecordCount() const {
  return FQuery.size();
}

int TServerQuery::IndexOf(const QString& column) const {
  if (!FCall.Columns.contains(column))
    throw std::logic_error((FCall.Name + " has no column " + column).toStdString());
  const int index = FRecord.indexOf(column);
  if (index < 0) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(column));
  return index;
}

QVariant TServerQuery::Field(const QString& column) const {
  return FQuery.value(IndexOf(column));
}

qint32 TServerQuery::IntegerAt(int index) const {
  const QVariant value = FQuery.value(index);
  return value.isNull() ? 0 : value.toInt();
}

QString TServerQuery::StringAt(int index) const {
  const QVariant value = FQuery.value(index);
  return value.isNull() ? QString() : value.toString();
}

bool TServerQuery::AsBoolean(const QString& column) const {
  const QVariant value = Field(column);
  return !value.isNull() && value.toBool();
}

qint32 TServerQuery::AsInteger(const QString& column) const {
  const QVariant value = Field(column);
  return value.isNull() ? 0 : value.toInt();
}

double TServerQuery::AsFloat(const QString& column) const {
  const QVariant value = Field(column);
  return value.isNull() ? 0.0 : value.toDouble();
}

QString TServerQuery::AsString(const QString& column) const {
  const QVariant value = Field(column);
  return value.isNull() ? QString() : value.toString();
}

QDateTime TServerQuery::AsDateTime(const QString& column) const {
  const QVariant value = Field(column);
  return value.isNull() ? QDateTime() : value.toDateTime();
}
