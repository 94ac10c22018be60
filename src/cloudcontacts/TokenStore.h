#pragma once
// The sign-in tokens of one service in its section of ContactsSync.ini, under the six token keys
// the Contacts Sync service reads. Values are sealed (TokenCipher); the file's other sections
// are kept, and the file is replaced in one step.
#include <QDateTime>
#include <QString>

struct OAuthTokens {
  QString accessToken;
  QString refreshToken;
  QDateTime expiresAt;  // invalid when the service gave no lifetime

  bool operator==(const OAuthTokens&) const = default;
};

class TokenStore {
 public:
  // windowsPath: the full path of the settings file; section: the service's token section.
  TokenStore(const QString& windowsPath, const QString& section);

  // Empty tokens for a missing file, section or key, and for a value that does not open.
  OAuthTokens load() const;
  // Writes all six keys; empty tokens leave them empty. Raises FileError.
  void save(const OAuthTokens& tokens) const;

 private:
  QString m_windowsPath;
  QString m_section;
};
