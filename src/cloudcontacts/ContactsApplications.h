#pragma once
// The installation's contacts applications file: the key and secret of the application
// registered with Google and of the one registered with Microsoft, each enciphered with
// encryptString under the installation's key, and the redirect address registered for the
// Microsoft Outlook application. Whoever registers the applications writes this file in the
// setup; the program reads it afresh when a service needs it and deciphers each value just
// before use.
#include <QString>
#include <istream>
#include <stdexcept>

#include "cloudcontacts/ContactsServices.h"
#include "secrets/SecretPlaces.h"

// Names the file.

// The file is not named, cannot be read or lacks a value; the message says which.
class ContactsApplicationsError : public std::runtime_error {
 public:
  explicit ContactsApplicationsError(const QString& message)
      : std::runtime_error(message.toStdString()) {}
};

struct ContactsApplications {
  // Enciphered (Base64 texts).
  QString googleKey;
  QString googleSecret;
  QString microsoftKey;
  QString microsoftSecret;
  // Plain; empty sends the listener's own address.
  QString microsoftOutlookRedirectAddress;

  const QString& key(ContactsProvider application) const;
  const QString& secret(ContactsProvider application) const;

  static ContactsApplications load();  // the file named by the variable
  static ContactsApplications load(const QString& path);
  // The four keys and secrets from standard input, one a line in the order above, enciphered.
  static ContactsApplications readSecrets(std::istream& in);
  // Readable and writable by its owner only.
  void save(const QString& path) const;
};
