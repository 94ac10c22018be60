#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "app/ConfigCommand.h"
#include "app/ServiceCommands.h"
#include "app/ServiceConfigText.h"
#include "app/ServiceTable.h"
#include "app/SetupCommands.h"
#include "platform/Console.h"
#include "platform/WindowsHost.h"

namespace {
constexpr int kDefaultTimeoutSeconds = 30;
// A day: longer than any service takes, short enough to stay far from overflow.
constexpr int kLongestTimeoutSeconds = 86400;

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Command { Help, Status, Start, Stop, Restart, Config };

struct Request {
  Command command = Command::Help;
  std::vector<Service> rows;  // the named service, or all of them
  bool named = false;
  bool json = false;
  int timeoutSeconds = kDefaultTimeoutSeconds;
  ConfigRequest config;
};

QString helpText() {
  QString services;
  for (Service row : commandLineRows())
    services += QStringLiteral("  %1%2\n")
                    .arg(QString::fromLatin1(serviceRow(row).infix).leftJustified(22),
                         QString::fromLatin1(serviceRow(row).serviceName));
  return QStringLiteral(
             "Usage: ControlCenter <command> [options]\n"
             "Without arguments the Ringlark 5 Control Center window opens.\n"
             "\n"
             "Commands:\n"
             "  status [--json]           the state and version of each service; --json prints\n"
             "                            a JSON array with one object per service: name,\n"
             "                            serviceName, installed, running, state,\n"
             "                            version, startType, recovery, lastExit\n"
             "  start <service>|all       start the service and wait until it runs\n"
             "  stop <service>|all        stop the service and wait until its process has ended;\n"
             "                            one still stopping after the timeout is ended by force\n"
             "  restart <service>|all     stop, then start again\n"
             "  config <service> [--start-type auto|delayed|manual|disabled]\n"
             "         [--recovery <action>[,<action>[,<action>]]] [--reset-days <n>]\n"
             "                            show, or set, how the service starts and what\n"
             "                            Windows does on its first, second and later\n"
             "                            failures: restart:<minutes> or none (actions not\n"
             "                            given are none); the failure count starts again\n"
             "                            after <n> days without a failure\n"
             "%3"
             "  --help                    this text\n"
             "\n"
             "Options:\n"
             "  --timeout <seconds>       how long start and stop wait for the services to\n"
             "                            settle (default %1); restart waits this long twice\n"
             "\n"
             "Services, by name or Windows service name, in any case:\n"
             "%2"
             "\"all\" is every service above; those that are not installed are passed over.\n"
             "Like the window, every command but --help needs administrator rights.\n"
             "\n"
             "Exit codes:\n"
             "  0  done\n"
             "  1  a service operation failed (the error, with its Windows code, is on\n"
             "     standard error)\n"
             "  2  usage: an unknown command, service or option\n"
             "  3  not run as an administrator\n"
             "  4  the service is not installed\n")
      .arg(kDefaultTimeoutSeconds)
      .arg(services, setupHelpText());
}

// The row named by its dashboard infix or its Windows service name, in any case.
Service rowNamed(const QString& name) {
  for (Service row : commandLineRows()) {
    if (name.compare(QString::fromLatin1(serviceRow(row).infix), Qt::CaseInsensitive) == 0 ||
        name.compare(QString::fromLatin1(serviceRow(row).serviceName), Qt::CaseInsensitive) == 0)
      return row;
  }
  throw UsageError(QStringLiteral("unknown service \"%1\" (ControlCenter --help lists them)")
                       .arg(name)
                       .toStdString());
}

int parseTimeout(const QString& text) {
  bool ok = false;
  const int seconds = text.toInt(&ok);
  if (!ok || seconds < 0 || seconds > kLongestTimeoutSeconds)
    throw UsageError(QStringLiteral("--timeout needs a number of seconds from 0 to %1, not \"%2\"")
                         .arg(kLongestTimeoutSeconds)
                         .arg(text)
                         .toStdString());
  return seconds;
}

Command commandNamed(const QString& word) {
  static const std::pair<const char*, Command> commands[] = {{"status", Command::Status},
                                                             {"start", Command::Start},
                                                             {"stop", Command::Stop},
                                                             {"restart", Command::Restart},
                                                             {"config", Command::Config}};
  for (const auto& [name, command] : commands)
    if (word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return command;
  throw UsageError(QStringLiteral("unknown command \"%1\"").arg(word).toStdString());
}

// config's options, each with its value as the next argument or after "=". False when the
// argument is none of them.
bool parseConfigOption(const QStringList& arguments, int& i, ConfigRequest& config) {
  static const char* const names[] = {"--start-type", "--recovery", "--reset-days"};
  for (const char* name : names) {
    const QString option = QLatin1String(name);
    QString value;
    if (arguments[i] == option) {
      if (++i == arguments.size())
        throw UsageError(QStringLiteral("%1 needs a value").arg(option).toStdString());
      value = arguments[i];
    } else if (arguments[i].startsWith(option + QLatin1Char('='))) {
      value = arguments[i].mid(option.size() + 1);
    } else {
      continue;
    }
    if (option == QLatin1String("--start-type"))
      config.startConfig = parseStartType(value);
    else if (option == QLatin1String("--recovery"))
      config.recovery = parseRecovery(value);
    else
      config.resetPeriodSeconds = parseResetDays(value);
    return true;
  }
  return false;
}

// Options may stand anywhere; the first word is the command, the second the service.
Request parse(const QStringList& arguments) {
  Request request;
  QStringList words;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) return {};
    if (argument == QLatin1String("--json")) {
      request.json = true;
    } else if (argument == QLatin1String("--timeout")) {
      if (++i == arguments.size()) throw UsageError("--timeout needs a number of seconds");
      request.timeoutSeconds = parseTimeout(arguments[i]);
    } else if (argument.startsWith(QLatin1String("--timeout="))) {
      request.timeoutSeconds = parseTimeout(argument.section(QLatin1Char('='), 1));
    } else if (parseConfigOption(arguments, i, request.config)) {
      // taken
    } else if (argument.startsWith(QLatin1Char('-'))) {
      throw UsageError(QStringLiteral("unknown option \"%1\"").arg(argument).toStdString());
    } else {
      words << argument;
    }
  }
  if (words.isEmpty()) throw UsageError("no command given");
  request.command = commandNamed(words[0]);
  const bool takesService = request.command != Command::Status;
  if (words.size() != (takesService ? 2 : 1))
    throw UsageError(takesService ? "name one service, or all" : "status takes no service name");
  if (request.json && takesService) throw UsageError("--json goes with status only");
  if (request.config.changes() && request.command != Command::Config)
    throw UsageError("--start-type, --recovery and --reset-days go with config only");
  if (!takesService) return request;
  request.named = words[1].compare(QLatin1String("all"), Qt::CaseInsensitive) != 0;
  if (request.command == Command::Config && !request.named)
    throw UsageError("config takes one service, not all");
  request.rows = request.named ? std::vector<Service>{rowNamed(words[1])} : commandLineRows();
  return request;
}

int run(const Request& request, const ServiceCommandStreams& streams) {
  const std::chrono::milliseconds timeout = std::chrono::seconds(request.timeoutSeconds);
  switch (request.command) {
    case Command::Help:
      streams.out << helpText();
      return exitDone;
    case Command::Status:
      return printServiceStatus(streams, request.json);
    case Command::Start:
      return startServices(streams, request.rows, request.named, timeout);
    case Command::Stop:
      return stopServices(streams, request.rows, request.named, timeout);
    case Command::Restart:
      return restartServices(streams, request.rows, request.named, timeout);
    case Command::Config:
      return configureService(streams, request.rows.front(), request.config);
  }
  return exitUsage;
}

// Secrets are written by administrators only, as the services are managed.
int runSetupCommand(const QStringList& arguments, const ServiceCommandStreams& streams,
                    const std::function<bool()>& installHost);

// The window's administrator test: without the rights the services cannot be managed.
bool isAdministrator(QTextStream& err) {
  if (platform::host().isUserAnAdmin()) return true;
  err << "ControlCenter: It appears that you do not have sufficient user privileges to run "
         "Control Center. Run it again as an administrator."
      << Qt::endl;
  return false;
}
}  // namespace

int runCommandLine(int argc, char** argv, const std::function<bool()>& installHost) {
  platform::useParentConsole();
  QCoreApplication application(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  const ServiceCommandStreams streams{out, err};
  const QStringList arguments = application.arguments().mid(1);
  if (arguments.value(0).compare(QLatin1String("setup"), Qt::CaseInsensitive) == 0)
    return runSetupCommand(arguments.mid(1), streams, installHost);
  Request request;
  try {
    request = parse(arguments);
  } catch (const std::runtime_error& error) {  // UsageError, ServiceConfigUsageError
    err << "ControlCenter: " << error.what() << "\n"
        << "Usage: ControlCenter status [--json] | start|stop|restart <service>|all "
           "[--timeout <seconds>] | config <service> [--start-type <type>] [--recovery "
           "<actions>] [--reset-days <n>] | --help"
        << Qt::endl;
    return exitUsage;
  }
  if (request.command == Command::Help) return run(request, streams);
  if (!installHost()) return exitOperationFailed;
  if (!isAdministrator(err)) return exitNotAdministrator;
  return run(request, streams);
}

namespace {
int runSetupCommand(const QStringList& arguments, const ServiceCommandStreams& streams,
                    const std::function<bool()>& installHost) {
  SetupRequest request;
  try {
    request = parseSetup(arguments);
  } catch (const SetupUsageError& error) {
    streams.err << "ControlCenter: " << error.what() << "\n"
                << "Usage: ControlCenter setup key | setup connection [--root-certificate <file>] "
                   "[--client-certificate <file>] [--client-key <file>] | setup contacts "
                   "[--outlook-redirect <address>]"
                << Qt::endl;
    return exitUsage;
  }
  if (!installHost()) return exitOperationFailed;
  if (!isAdministrator(streams.err)) return exitNotAdministrator;
  return runSetup(request, streams, std::cin);
}
}  // namespace
