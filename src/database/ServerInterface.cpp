#include "database/ServerInterface.h"

namespace ServerInterface {
namespace {

// Fields of the Courierbay settings, as LoadCourierbaySettings returns them.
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
QStringList SaveParameters() {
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
QString Invocation(const QString& function, const QStringList& parameters) {
  QStringList arguments;
  for (const QString& name : parameters) arguments << QStringLiteral("%1 => :%1").arg(name);
  return QStringLiteral("\"%1\"(%2)").arg(function, arguments.join(QStringLiteral(", ")));
}

// A procedure whose result set is opened.
TServerCall Opened(const QString& procedure, const QStringList& parameters,
                   const QStringList& columns) {
  return {QStringLiteral("sp") + procedure,
          QStringLiteral("SELECT * FROM ") + Invocation(procedure, parameters), parameters,
          columns};
}

// A procedure that is run.
TServerCall Run(const QString& procedure, const QStringList& parameters = {}) {
  return {QStringLiteral("sp") + procedure,
          QStringLiteral("SELECT ") + Invocation(procedure, parameters),
          parameters,
          {}};
}

}  // namespace

const TServerCall& DBDatabaseOpen() {
  static const TServerCall call{
      "DBDatabase", QStringLiteral("SELECT ") + Invocation("OpenDatabase", {}), {}, {}};
  return call;
}

const TServerCall& spLoadCourierbaySettings() {
  static const TServerCall call = Opened("LoadCourierbaySettings", {}, kCourierbayFields);
  return call;
}

const TServerCall& spSaveCourierbaySettings() {
  static const TServerCall call = Run("SaveCourierbaySettings", SaveParameters());
  return call;
}

const TServerCall& spGetQueueCount() {
  static const TServerCall call = Opened("GetQueueCount", {}, {"PQueueCount"});
  return call;
}

const TServerCall& spClearMessageQueue() {
  static const TServerCall call = Run("ClearMessageQueue");
  return call;
}

const TServerCall& spGetAutoForwardQueue() {
  static const TServerCall call = Opened(
      "GetAutoForwardQueue", {},
      {"QueueID", "QueueDate", "MessageID", "MessageType", "Method", "Addresses", "Subject"});
  return call;
}

const TServerCall& spDeleteQueuedMessagesByMessageType() {
  static const TServerCall call = Run("DeleteQueuedMessagesByMessageType", {"PMessageType"});
  return call;
}

const TServerCall& spDeleteSelectedQueueMessages() {
  static const TServerCall call = Run("DeleteSelectedQueueMessages", {"PMessageList"});
  return call;
}

const TServerCall& spGetServerSessions() {
  static const TServerCall call = Opened(
      "GetServerSessions", {}, {"SessionID", "User", "IPAddress", "Process", "LastConnected"});
  return call;
}

const TServerCall& qryLoadSQLPerformanceLog() {
  static const TServerCall call{"qryLoadSQLPerformanceLog",
                                "SELECT *\nFROM Configuration.LoggedStatements",
                                {},
                                {"ExecutedOn", "User", "Process", "ExecutionTime", "RowsAffected"}};
  return call;
}

const TServerCall& qryEnableSQLLogging() {
  static const TServerCall call{
      "qryEnableSQLLogging",
      QStringLiteral("SELECT \"EnableStatementLogging\"(PMinimumExecution => %1, "
                     "PMaximumLogged => %2)")
          .arg(kMinimumExecution)
          .arg(kMaximumLogged),
      {},
      {}};
  return call;
}

const TServerCall& qryDisableSQLLogging() {
  static const TServerCall call{
      "qryDisableSQLLogging",
      QStringLiteral("SELECT ") + Invocation("DisableStatementLogging", {}),
      {},
      {}};
  return call;
}

}  // namespace ServerInterface
