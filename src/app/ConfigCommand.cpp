#include "app/ConfigCommand.h"

#include <QJsonObject>

#include "app/CommandLineExit.h"
#include "app/ServiceConfigText.h"
#include "app/ServiceTable.h"
#include "platform/OsError.h"
#include "services/ServiceManagement.h"
#include "system/WideText.h"

namespace {
// What is kept of the current actions when only the actions or only the period change; a
// manager that gives none back (Wine's: ERROR_INVALID_LEVEL) starts from none.
platform::ServiceFailureActions currentFailureActions(const std::wstring& service) {
  try {
    return serviceFailureActionsOf(service);
  } catch (const platform::OsError& error) {
    if (error.code() != platform::kErrorInvalidLevel) throw;
    return {};
  }
}

// A stop with an error code counts as a failure too, as the console's check box sets it.
void apply(const std::wstring& service, const ConfigRequest& request) {
  if (request.startConfig) changeServiceStartConfig(service, *request.startConfig);
  if (!request.recovery && !request.resetPeriodSeconds) return;
  platform::ServiceFailureActions actions = currentFailureActions(service);
  if (request.recovery) actions.actions = *request.recovery;
  if (request.resetPeriodSeconds) actions.resetPeriodSeconds = *request.resetPeriodSeconds;
  actions.onNonCrashFailures = true;
  changeServiceFailureActions(service, actions);
}

QString lastExitText(const QJsonValue& lastExit) {
  if (lastExit.isNull()) return QStringLiteral("none");
  const QJsonObject exit = lastExit.toObject();
  QString text = QString::number(exit[QStringLiteral("win32ExitCode")].toInteger());
  if (exit[QStringLiteral("serviceSpecificExitCode")].toInteger() != 0)
    text += QStringLiteral(" (service code %1)")
                .arg(exit[QStringLiteral("serviceSpecificExitCode")].toInteger());
  return text + QLatin1Char(' ') + exit[QStringLiteral("text")].toString();
}

// A line the service manager refuses (Wine's gives no failure actions back) says why.
QString refused(const platform::OsError& error) {
  return QStringLiteral("(not given: %1)")
      .arg(QString::fromUtf8(error.what()).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
}

QString recoveryLines(const std::wstring& service) {
  try {
    const platform::ServiceFailureActions actions = serviceFailureActionsOf(service);
    const QJsonValue days = resetDaysJson(actions);
    return QStringLiteral("Recovery:    %1\nReset after: %2\n")
        .arg(recoveryWords(actions), days.isNull()
                                         ? QStringLiteral("never")
                                         : QStringLiteral("%1 days").arg(days.toInteger()));
  } catch (const platform::OsError& error) {
    return QStringLiteral("Recovery:    %1\n").arg(refused(error));
  }
}

void print(const ServiceCommandStreams& streams, const std::wstring& service) {
  streams.out << "Start type:  " << startTypeWord(serviceStartConfigOf(service)) << "\n"
              << recoveryLines(service)
              << "Last exit:   " << lastExitText(lastExitJson(queryServiceStatusByName(service)))
              << Qt::endl;
}
}  // namespace

int configureService(const ServiceCommandStreams& streams, Service row,
                     const ConfigRequest& request) {
  const std::wstring service = windowsServiceName(row);
  const QString caption = serviceRow(row).homeCaption;
  if (!isServiceInstalled(service)) {
    streams.err << "ControlCenter: " << caption << " is not installed." << Qt::endl;
    return exitNotInstalled;
  }
  try {
    apply(service, request);
    print(streams, service);
  } catch (const platform::OsError& error) {
    streams.err
        << "ControlCenter: " << caption << ": "
        << QString::fromUtf8(error.what()).replace(QStringLiteral("\r\n"), QStringLiteral(" "))
        << Qt::endl;
    return exitOperationFailed;
  }
  return exitDone;
}

ServiceConfigJson configJsonOf(Service row) {
  const std::wstring service = windowsServiceName(row);
  // Each on its own: a manager may refuse one (Wine's gives no failure actions back).
  auto read = [](auto value) -> QJsonValue {
    try {
      return value();
    } catch (const platform::OsError&) {
      return QJsonValue::Null;
    }
  };
  return {read([&] { return QJsonValue(startTypeWord(serviceStartConfigOf(service))); }),
          read([&] { return recoveryJson(serviceFailureActionsOf(service)); }),
          read([&] { return lastExitJson(queryServiceStatusByName(service)); })};
}
