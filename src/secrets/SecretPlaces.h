#pragma once
// Where the installation's secrets are kept: the cipher key and the two files of enciphered
// secrets the setup writes. Each is the file named by its environment variable, or else the
// file of its name in the product's folder under the all-users application data folder
// (C:\ProgramData\Norvalex Software\Ringlark 5), written by "ControlCenter setup ...".
#include <QString>

inline constexpr char kCipherKeyFileVariable[] = "RINGLARK_CIPHER_KEY_FILE";
inline constexpr char kConnectionFileVariable[] = "RINGLARK_DATABASE_CONNECTION_FILE";
inline constexpr char kContactsApplicationsVariable[] = "RINGLARK_CONTACTS_APPLICATIONS_FILE";

enum class SecretFile { CipherKey, DatabaseConnection, ContactsApplications };

// The native path of the file, from its variable when that is set.
QString secretFilePath(SecretFile file);
// The path as messages show it: as Windows names it where the machine does (a file of the
// simulated machine's drive), else as given.
QString shownSecretFilePath(const QString& path);
// Whether the path came from the environment variable (and not from the default place).
bool secretFileNamedByVariable(SecretFile file);
// Whether the file has no place, or its default place holds no file yet: it has not been set up.
bool secretFileNotSetUp(SecretFile file, const QString& path);
// The environment variable that names the file instead of its default place.
const char* secretFileVariable(SecretFile file);
// The command line that writes the file, for messages: "ControlCenter setup key" and the like.
QString secretFileSetupCommand(SecretFile file);
