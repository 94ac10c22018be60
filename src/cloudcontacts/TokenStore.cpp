#include "cloudcontacts/TokenStore.h"

#include <QDir>
#include <QFileInfo>

#include "cloudcontacts/TokenCipher.h"
#include "common/CommonMethods.h"
#include "common/IniFile.h"

namespace {

// The six token keys, in the order the Contacts Sync service expects; OAuth 2.0 uses three.
const QString kAccessToken = QStringLiteral("ACCESS_TOKEN");
const QString kAuthToken = QStringLiteral("AUTH_TOKEN");
const QString kAccessTokenSecret = QStringLiteral("ACCESS_TOKEN_SECRET");
const QString kAuthTokenSecret = QStringLiteral("AUTH_TOKEN_SECRET");
const QString kRefreshToken = QStringLiteral("REFRESH_TOKEN");
const QString kExtraData = QStringLiteral("EXTRA_DATA");

QString Context(const QString& section, const QString& key) {
  return section + u'/' + key;
}

}  // namespace

TTokenStore::TTokenStore(const QString& windowsPath, const QString& section)
    : FWindowsPath(windowsPath), FSection(section) {}

TOAuthTokens TTokenStore::Load() const {
  IniFile file(NativeFileName(FWindowsPath), FWindowsPath);
  auto read = [&](const QString& key) {
    const QString stored = file.ReadString(FSection, key, QString());
    if (stored.isEmpty()) return QString();
    return OpenToken(stored, Context(FSection, key)).value_or(QString());
  };
  return {read(kAccessToken), read(kRefreshToken),
          QDateTime::fromString(read(kExtraData), Qt::ISODate)};
}

void TTokenStore::Save(const TOAuthTokens& tokens) const {
  const QString expiry =
      tokens.ExpiresAt.isValid() ? tokens.ExpiresAt.toUTC().toString(Qt::ISODate) : QString();
  const std::pair<const QString&, QString> values[] = {
      {kAccessToken, tokens.AccessToken},
      {kAuthToken, {}},
      {kAccessTokenSecret, {}},
      {kAuthTokenSecret, {}},
      {kRefreshToken, tokens.RefreshToken},
      {kExtraData, expiry},
  };
  const QString nativePath = NativeFileName(FWindowsPath);
  // As for the other settings files, a missing folder is made; a failure shows on the write.
  QDir().mkpath(QFileInfo(nativePath).absolutePath());
  IniFile file(nativePath, FWindowsPath);
  file.BeginUpdate();  // the six keys change together
  for (const auto& [key, plain] : values)
    file.WriteString(FSection, key,
                     plain.isEmpty() ? plain : SealToken(plain, Context(FSection, key)));
  file.EndUpdate();
}
