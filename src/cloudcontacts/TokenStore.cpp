#include "cloudcontacts/TokenStore.h"


#include "cloudcontacts/TokenCipher.h"
#include "settingsfiles/IniFile.h"
#include "system/ProgramFolders.h"
#include "system/SystemRoutines.h"

namespace {

// The six token keys, in the order the Contacts Sync service expects; OAuth 2.0 uses three.
const QString kAccessToken = QStringLiteral("ACCESS_TOKEN");
const QString kAuthToken = QStringLiteral("AUTH_TOKEN");
const QString kAccessTokenSecret = QStringLiteral("ACCESS_TOKEN_SECRET");
const QString kAuthTokenSecret = QStringLiteral("AUTH_TOKEN_SECRET");
const QString kRefreshToken = QStringLiteral("REFRESH_TOKEN");
const QString kExtraData = QStringLiteral("EXTRA_DATA");

QString context(const QString& section, const QString& key) {
  return section + u'/' + key;
}

}  // namespace

TokenStore::TokenStore(const QString& windowsPath, const QString& section)
    : m_windowsPath(windowsPath), m_section(section) {}

OAuthTokens TokenStore::load() const {
  IniFile file(nativeFileName(m_windowsPath), m_windowsPath);
  auto read = [&](const QString& key) {
    const QString stored = file.readString(m_section, key, QString());
    if (stored.isEmpty()) return QString();
    return openToken(stored, context(m_section, key)).value_or(QString());
  };
  return {read(kAccessToken), read(kRefreshToken),
          QDateTime::fromString(read(kExtraData), Qt::ISODate)};
}

void TokenStore::save(const OAuthTokens& tokens) const {
  const QString expiry =
      tokens.expiresAt.isValid() ? tokens.expiresAt.toUTC().toString(Qt::ISODate) : QString();
  const std::pair<const QString&, QString> values[] = {
      {kAccessToken, tokens.accessToken},
      {kAuthToken, {}},
      {kAccessTokenSecret, {}},
      {kAuthTokenSecret, {}},
      {kRefreshToken, tokens.refreshToken},
      {kExtraData, expiry},
  };
  const QString nativePath = nativeFileName(m_windowsPath);
  // As for the other settings files, a missing folder is made; a failure shows on the write.
  prepareFolderOf(m_windowsPath);
  IniFile file(nativePath, m_windowsPath);
  file.beginUpdate();  // the six keys change together
  for (const auto& [key, plain] : values)
    file.writeString(m_section, key,
                     plain.isEmpty() ? plain : sealToken(plain, context(m_section, key)));
  file.endUpdate();
}
