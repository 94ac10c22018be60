#pragma once
// "ControlCenter setup key|connection|contacts": writes the installation's secrets where the
// program reads them (the file named by the environment variable, else the default place in the
// product's ProgramData folder), readable by their owner only from the first byte. Secrets come
// on standard input, one a line, so that no process list shows them.
#include <QStringList>
#include <QTextStream>
#include <istream>

#include "app/ServiceCommands.h"

// Raised for arguments that name no setup or an unknown option; the message says which.
struct SetupUsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SetupRequest {
  QString what;                                           // key, connection or contacts
  QString rootCertificate, clientCertificate, clientKey;  // connection
  QString outlookRedirect;                                // contacts
};

// arguments: the words after "setup".
SetupRequest parseSetup(const QStringList& arguments);
// Returns a CommandLineExit code; secrets are read from in.
int runSetup(const SetupRequest& request, const ServiceCommandStreams& streams, std::istream& in);
// The help text's lines for the setup commands.
QString setupHelpText();
