#pragma once
// One call of the server interface on a session: prepared, its parameters bound by name (a
// parameter never set goes as NULL), run, and released when the object goes. A call on a closed
// session reopens it first. Columns are read by name; a NULL column reads as False, 0 or empty
// text. Server errors raise DatabaseError.
#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "database/DatabaseSession.h"
#include "database/ServerInterface.h"

class ServerQuery {
 public:
  ServerQuery(DatabaseSession& session, const ServerCall& call);

  ServerQuery& setParam(const QString& name, const QVariant& value);
  // Rows are then read once, in order, as the server sends them, without holding the whole
  // result set first. Set before Open.
  ServerQuery& setForwardOnly();

  void open();  // a call whose result set is read: Prepare, then Execute
  // Open's two steps. Like every use of the session, on the thread that made the session.
  void prepare();
  void execute();
  void execProc();  // a call that is run
  bool next();      // moves to the next row; false after the last
  int recordCount() const;

  bool asBoolean(const QString& column) const;
  qint32 asInteger(const QString& column) const;
  double asFloat(const QString& column) const;
  QString asString(const QString& column) const;
  QDateTime asDateTime(const QString& column) const;

  // Reading by position, for long result sets: the position of a column once, then its values.
  int indexOf(const QString& column) const;
  qint32 integerAt(int index) const;
  QString stringAt(int index) const;

 private:
  QVariant field(const QString& column) const;

  DatabaseSession& m_session;
  const ServerCall& m_call;
  QHash<QString, QVariant> m_params;
  QSqlQuery m_query;
  QSqlRecord m_record;
  bool m_forwardOnly = false;
};
