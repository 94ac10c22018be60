#include "database/ServerInterface.h"

namespace ServerInterface {
namespace {

// Fields of the Courierbay settings, as loadCourierbaySettings returns them.
const QStringList kCourierbayFields = {"Active",
                                       "ProcessEmails",
                                       "ProcessSMS",
                                       "ProcessPushover",
                                       "ProcessCheckTime",
                                       "TempDirectory",
                                       "DetailedLog",
                                       "LimitLogs",
                                       "MaximumLogCount",
                                       "LogSMSRequests",
                                       "AutoRefreshLog",
                                       "AutoRefreshMessageQueue",
                                       "EmailSubjectFormat",
                                       "EmailSubject",
                                       "EmailSubjectField",
                                       "EmailPhoneMessageTemplate",
                                       "EmailTextMessageTemplate",
                                       "SMSPhoneMessageTemplate",
                                       "SMSTextMessageTemplate",
                                       "PushoverPhoneMessageTemplate",
                                       "PushoverTextMessageTemplate",
                                       "DoServiceCheck"};

// The save's inputs: P and each field, with the two sender values after EmailSubjectField.
QStringList saveParameters() {
  QStringList parameters;
  for (const QString& field : kCourierbayFields) {
    parameters << u'P' + field;
    if (field == QLatin1String("EmailSubjectField"))
      parameters << "PSenderName"
                 << "PSenderAddress";
  }
  return parameters;
}

// "Function"(P1 => :P1, P2 => :P2): the names are the catalogue's own, never outside input.
QString invocation(const QString& function, const QStringList& parameters) {
  QStringList arguments;
  for (const QString& name : parameters) arguments << QStringLiteral("%1 => :%1").arg(name);
  return QStringLiteral("\"%1\"(%2)").arg(function, arguments.join(QStringLiteral(", ")));
}

// A procedure whose result set is opened.
ServerCall opened(const QString& procedure, const QStringList& parameters,
                  const QStringList& columns) {
  return {QStringLiteral("sp") + procedure,
          QStringLiteral("SELECT * FROM ") + invocation(procedure, parameters), parameters,
          columns};
}

// A procedure that is run.
ServerCall run(const QString& procedure, const QStringList& parameters = {}) {
  return {QStringLiteral("sp") + procedure,
          QStringLiteral("SELECT ") + invocation(procedure, parameters),
          parameters,
          {}};
}

}  // namespace

const ServerCall& openDatabase() {
  static const ServerCall call{
      "DBDatabase", QStringLiteral("SELECT ") + invocation("OpenDatabase", {}), {}, {}};
  return call;
}

const ServerCall& noStatementLimit() {
  static const ServerCall call{"DBNoStatementLimit",
                               QStringLiteral("SELECT set_config('statement_timeout', '0', false)"),
                               {},
                               {}};
  return call;
}

const ServerCall& loadCourierbaySettings() {
  static const ServerCall call = opened("LoadCourierbaySettings", {}, kCourierbayFields);
  return call;
}

const ServerCall& saveCourierbaySettings() {
  static const ServerCall call = run("SaveCourierbaySettings", saveParameters());
  return call;
}

const ServerCall& getQueueCount() {
  static const ServerCall call = opened("GetQueueCount", {}, {"PQueueCount"});
  return call;
}

const ServerCall& clearMessageQueue() {
  static const ServerCall call = run("ClearMessageQueue");
  return call;
}

const ServerCall& getAutoForwardQueue() {
  static const ServerCall call = opened(
      "GetAutoForwardQueue", {},
      {"QueueID", "QueueDate", "MessageID", "MessageType", "Method", "Addresses", "Subject"});
  return call;
}

const ServerCall& deleteQueuedMessagesByMessageType() {
  static const ServerCall call = run("DeleteQueuedMessagesByMessageType", {"PMessageType"});
  return call;
}

const ServerCall& deleteSelectedQueueMessages() {
  static const ServerCall call = run("DeleteSelectedQueueMessages", {"PMessageList"});
  return call;
}

const ServerCall& getServerSessions() {
  static const ServerCall call = opened(
      "GetServerSessions", {}, {"SessionID", "User", "IPAddress", "Process", "LastConnected"});
  return call;
}

const ServerCall& loadSQLPerformanceLog() {
  static const ServerCall call{"qryLoadSQLPerformanceLog",
                               "SELECT *\nFROM Configuration.LoggedStatements",
                               {},
                               {"ExecutedOn", "User", "Process", "ExecutionTime", "RowsAffected"}};
  return call;
}

const ServerCall& enableSQLLogging() {
  static const ServerCall call{
      "qryEnableSQLLogging",
      QStringLiteral("SELECT \"EnableStatementLogging\"(PMinimumExecution => %1, "
                     "PMaximumLogged => %2)")
          .arg(kMinimumExecution)
          .arg(kMaximumLogged),
      {},
      {}};
  return call;
}

const ServerCall& disableSQLLogging() {
  static const ServerCall call{
      "qryDisableSQLLogging",
      QStringLiteral("SELECT ") + invocation("DisableStatementLogging", {}),
      {},
      {}};
  return call;
}

}  // namespace ServerInterface
