#pragma once
// The installation's database connection file: the four secrets of the database connection
// (signature, encryption password, login user, login password), each enciphered with
// encryptString under the installation's key, and the certificate files of the encrypted link.
// The enciphered texts depend on the installation's key, so the server's setup writes this file;
// the program reads it afresh at every connect and deciphers each value just before use.
#include <QString>
#include <istream>
#include <stdexcept>

#include "secrets/SecretPlaces.h"

// The file is not named, cannot be read or lacks a value; the message says which.
class ConnectionFileError : public std::runtime_error {
 public:
  explicit ConnectionFileError(const QString& message)
      : std::runtime_error(message.toStdString()) {}
};

struct ConnectionFile {
  // Enciphered (Base64 texts).
  QString signature;
  QString encryptionPassword;
  QString loginUser;
  QString loginPassword;
  // Native paths; the root certificate (the server authority's) is needed for every connect.
  QString rootCertificate;
  QString clientCertificate;
  QString clientKey;

  static ConnectionFile load();  // the file named by the variable
  static ConnectionFile load(const QString& path);
  // The four secrets from standard input, one a line in the order above, enciphered.
  static ConnectionFile readSecrets(std::istream& in);
  // Readable and writable by its owner only.
  void save(const QString& path) const;
};
