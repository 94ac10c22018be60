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

void TServerQuery::Open() {
  FSession.EnsureOpen();
  FQuery = QSqlQuery(FSession.Connection());
  if (!FQuery.prepare(FCall.Sql)) throw EDatabaseError(FQuery.lastError());
  for (const QString& name : FCall.Parameters) FQuery.bindValue(u':' + name, FParams.value(name));
  if (!FQuery.exec()) throw EDatabaseError(FQuery.lastError());
  FRecord = FQuery.record();
}

void TServerQuery::ExecProc() {
  Open();
  FQuery = QSqlQuery();  // releases the preparation
}

bool TServerQuery::Next() {
  return FQuery.next();
}

int TServerQuery::RecordCount() const {
  return FQuery.size();
}

QVariant TServerQuery::Field(const QString& column) const {
  if (!FCall.Columns.contains(column))
    throw std::logic_error((FCall.Name + " has no column " + column).toStdString());
  const int index = FRecord.indexOf(column);
  if (index < 0) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(column));
  return FQuery.value(index);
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
