#include "app/SetupCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "app/CommandLineExit.h"
#include "cloudcontacts/ContactsApplications.h"
#include "database/ConnectionFile.h"
#include "secrets/CipherKey.h"
#include "secrets/SecretPlaces.h"
#include "system/OwnerOnlyFile.h"
#include "system/ProgramFolders.h"
#include "system/SystemRoutines.h"

namespace {

constexpr int kKeyBytes = 20;

// A failure the command reports on standard error (exit 1).
struct SetupFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The file's place, its folder made where missing: the installation's secrets folder with its
// protected DACL (one that is not the administrators' own is refused), or the folder a
// variable names.
QString preparedPath(SecretFile file) {
  const QString path = secretFilePath(file);
  if (path.isEmpty())
    throw SetupFailure(std::string("this computer has no place for the file; set ") +
                       secretFileVariable(file));
  if (!secretFileNamedByVariable(file)) ensureProgramFolder(ProgramFolder::Secrets);
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    throw SetupFailure("the folder of " + path.toStdString() + " cannot be made");
  return path;
}

// A new key would leave every value enciphered under the old one unreadable.
QString makeKey() {
  const QString path = preparedPath(SecretFile::CipherKey);
  if (QFile::exists(path))
    throw SetupFailure("the cipher key file " + path.toStdString() +
                       " exists already; values enciphered under it would be lost with a new "
                       "key. Delete it first if that is meant.");
  QByteArray bytes(kKeyBytes, Qt::Uninitialized);
  QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
  QByteArray digits = bytes.toHex().toUpper() + '\n';
  secureWipe(bytes.data(), std::size_t(bytes.size()));
  const QString failure = writeOwnerOnly(path, digits);
  secureWipe(digits.data(), std::size_t(digits.size()));
  if (!failure.isEmpty()) throw SetupFailure(failure.toStdString());
  return path;
}

QString writeConnection(const SetupRequest& request, std::istream& in) {
  ConnectionFile file = ConnectionFile::readSecrets(in);
  file.rootCertificate = request.rootCertificate;
  file.clientCertificate = request.clientCertificate;
  file.clientKey = request.clientKey;
  const QString path = preparedPath(SecretFile::DatabaseConnection);
  file.save(path);
  return path;
}

QString writeContacts(const SetupRequest& request, std::istream& in) {
  ContactsApplications file = ContactsApplications::readSecrets(in);
  file.microsoftOutlookRedirectAddress = request.outlookRedirect;
  const QString path = preparedPath(SecretFile::ContactsApplications);
  file.save(path);
  return path;
}

}  // namespace

SetupRequest parseSetup(const QStringList& arguments) {
  struct Option {
    const char* name;
    QString SetupRequest::*value;
    const char* setup;  // the one setup that takes it
  };
  static const Option options[] = {
      {"--root-certificate", &SetupRequest::rootCertificate, "connection"},
      {"--client-certificate", &SetupRequest::clientCertificate, "connection"},
      {"--client-key", &SetupRequest::clientKey, "connection"},
      {"--outlook-redirect", &SetupRequest::outlookRedirect, "contacts"}};
  SetupRequest request;
  if (arguments.isEmpty()) throw SetupUsageError("setup needs key, connection or contacts");
  request.what = arguments[0].toLower();
  if (!QStringList{"key", "connection", "contacts"}.contains(request.what))
    throw SetupUsageError(QStringLiteral("unknown setup \"%1\" (key, connection or contacts)")
                              .arg(arguments[0])
                              .toStdString());
  for (int i = 1; i < arguments.size(); i += 2) {
    const Option* option = nullptr;
    for (const Option& candidate : options)
      if (arguments[i] == QLatin1String(candidate.name) && request.what == candidate.setup)
        option = &candidate;
    if (!option || i + 1 == arguments.size())
      throw SetupUsageError(QStringLiteral("setup %1 takes no \"%2\"%3")
                                .arg(request.what, arguments[i],
                                     option ? QStringLiteral(" without a value") : QString())
                                .toStdString());
    request.*(option->value) = arguments[i + 1];
  }
  return request;
}

int runSetup(const SetupRequest& request, const ServiceCommandStreams& streams, std::istream& in) {
  try {
    // Each file is written before a word is printed: a failure prints nothing on the output.
    if (request.what == QLatin1String("key")) {
      const QString path = makeKey();
      streams.out << "Made the installation's cipher key " << path << "." << Qt::endl;
    } else if (request.what == QLatin1String("connection")) {
      const QString path = writeConnection(request, in);
      streams.out << "Wrote the database connection file " << path << "." << Qt::endl;
    } else {
      const QString path = writeContacts(request, in);
      streams.out << "Wrote the contacts applications file " << path << "." << Qt::endl;
    }
    return exitDone;
  } catch (const std::exception& error) {
    streams.err << "ControlCenter: setup " << request.what << ": " << error.what() << Qt::endl;
    return exitOperationFailed;
  }
}

QString setupHelpText() {
  return QStringLiteral(
      "  setup key                 make the installation's cipher key (once)\n"
      "  setup connection [--root-certificate <file>] [--client-certificate <file>]\n"
      "                   [--client-key <file>]\n"
      "                            write the database connection file; standard input:\n"
      "                            signature, encryption password, login user, login password\n"
      "  setup contacts [--outlook-redirect <address>]\n"
      "                            write the contacts applications file; standard input:\n"
      "                            Google key, Google secret, Microsoft key, Microsoft secret\n"
      "                            Files go where RINGLARK_CIPHER_KEY_FILE,\n"
      "                            RINGLARK_DATABASE_CONNECTION_FILE and\n"
      "                            RINGLARK_CONTACTS_APPLICATIONS_FILE point, else to\n"
      "                            ProgramData\\Norvalex Software\\Ringlark 5, owner-only\n");
}
