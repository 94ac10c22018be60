#pragma once
// Connecting a session the product's way, shared by the data module and the diagnostics viewers.
#include <QString>

#include "database/DatabaseError.h"
#include "database/DatabaseSession.h"

// The box every failed connect shows.
inline constexpr char kConnectErrorText[] =
    "An error occurred while attempting to connect to the database!";

// Applies the connection settings to the session in the product's order of thirteen steps. The
// four secrets come from the installation's connection file, each deciphered with decryptString
// just before it is applied. Raises when the file or the installation's key is unusable.
void applyConnectionSettings(DatabaseSession& session, const QString& serverAddress);

// A connect that failed: what() is the error box's text (kConnectErrorText), reason() the
// server's reason for beneath it, with the secrets blanked out.
class DatabaseConnectError : public DatabaseError {
 public:
  explicit DatabaseConnectError(const QString& reason);
  const QString& reason() const { return m_reason; }

 private:
  QString m_reason;
};

// Closes the session, applies the settings, opens the session and (unless told otherwise) the
// database. Raises DatabaseConnectError; what was opened stays open until the next connect
// closes it.
void connectSession(DatabaseSession& session, const QString& serverAddress,
                    bool openDatabase = true);

// connectSession in steps, for a session of another thread that takes a copy of the settings:
// close and apply (no network), open the session, open the database. Each raises
// DatabaseConnectError.
void prepareConnect(DatabaseSession& session, const QString& serverAddress);
void openPreparedSession(DatabaseSession& session);
void openPreparedDatabase(DatabaseSession& session);
