// Sign-in tokens at rest: the sealed form the Contacts Sync service reads, and the token sections.
#include <gtest/gtest.h>
#include <nettle/gcm.h>
#include <nettle/hmac.h>

#include <QByteArray>
#include <QtGlobal>
#include <string>

#include "cloudcontacts/TokenCipher.h"
#include "cloudcontacts/TokenStore.h"
#include "secrets/CipherKey.h"
#include "support/TestMachine.h"
#include "system/SystemRoutines.h"

namespace {

constexpr char kKeyHex[] = "0123456789abcdefFEDCBA98765432100F1E2D3C";
constexpr char kOtherKeyHex[] = "1123456789abcdefFEDCBA98765432100F1E2D3C";
const QString kWindowsPath = QStringLiteral("C:\\Users\\Public\\Documents\\ContactsSync.ini");

QByteArray hmac(const QByteArray& key, const QByteArray& data) {
  hmac_sha256_ctx ctx;
  hmac_sha256_set_key(&ctx, key.size(), reinterpret_cast<const uint8_t*>(key.data()));
  hmac_sha256_update(&ctx, data.size(), reinterpret_cast<const uint8_t*>(data.data()));
  QByteArray digest(SHA256_DIGEST_SIZE, 0);
  hmac_sha256_digest(&ctx, digest.size(), reinterpret_cast<uint8_t*>(digest.data()));
  return digest;
}

// RFC 5869 worked by hand: a zero salt, one block of output.
QByteArray derivedKey(const char* hex) {
  const QByteArray prk = hmac(QByteArray(SHA256_DIGEST_SIZE, 0), QByteArray::fromHex(hex));
  return hmac(prk, QByteArray("Ringlark 5 contacts sign-in tokens") + '\x01');
}

// Opens a sealed value as the Contacts Sync service would; empty when the tag does not match.
std::string openByHand(const QString& sealed, const QString& context) {
  const QByteArray bytes = QByteArray::fromBase64(sealed.toLatin1());
  const QByteArray key = derivedKey(kKeyHex), associated = bytes.left(1) + context.toUtf8();
  const qsizetype length = bytes.size() - 1 - 12 - 16;
  gcm_aes256_ctx ctx;
  gcm_aes256_set_key(&ctx, reinterpret_cast<const uint8_t*>(key.data()));
  gcm_aes256_set_iv(&ctx, 12, reinterpret_cast<const uint8_t*>(bytes.data() + 1));
  gcm_aes256_update(&ctx, associated.size(), reinterpret_cast<const uint8_t*>(associated.data()));
  std::string plain(length, '\0');
  gcm_aes256_decrypt(&ctx, length, reinterpret_cast<uint8_t*>(plain.data()),
                     reinterpret_cast<const uint8_t*>(bytes.data() + 13));
  QByteArray tag(16, 0);
  gcm_aes256_digest(&ctx, 16, reinterpret_cast<uint8_t*>(tag.data()));
  return tag == bytes.right(16) ? plain : std::string();
}

class TokenStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { qputenv(kCipherKeyVariable, kKeyHex); }
  void TearDown() override { qunsetenv(kCipherKeyVariable); }
};

TEST_F(TokenStoreTest, SealedValueIsAes256GcmUnderTheDerivedKeyBoundToItsPlace) {
  const QString sealed = sealToken(QStringLiteral("ya29.a0Af-token"), "Section/ACCESS_TOKEN");
  const QByteArray bytes = QByteArray::fromBase64(sealed.toLatin1());
  EXPECT_EQ(bytes.at(0), 1);
  EXPECT_EQ(bytes.size(), 1 + 12 + 15 + 16);
  EXPECT_EQ(openByHand(sealed, "Section/ACCESS_TOKEN"), "ya29.a0Af-token");
  EXPECT_EQ(openToken(sealed, "Section/ACCESS_TOKEN"), QStringLiteral("ya29.a0Af-token"));
  EXPECT_NE(sealToken(QStringLiteral("ya29.a0Af-token"), "Section/ACCESS_TOKEN"), sealed);
}

TEST_F(TokenStoreTest, ValueThatWasAlteredMovedOrMadeUnderAnotherKeyDoesNotOpen) {
  const QString sealed = sealToken(QStringLiteral("1//refresh"), "S/REFRESH_TOKEN");
  QByteArray altered = QByteArray::fromBase64(sealed.toLatin1());
  altered[14] = char(altered[14] ^ 1);
  const struct {
    const char* what;
    QString text;
    QString context;
  } cases[] = {
      {"altered", QString::fromLatin1(altered.toBase64()), "S/REFRESH_TOKEN"},
      {"other key name", sealed, "S/ACCESS_TOKEN"},
      {"other section", sealed, "T/REFRESH_TOKEN"},
      {"truncated", sealed.left(20), "S/REFRESH_TOKEN"},
      {"not Base64", "plain-refresh-token", "S/REFRESH_TOKEN"},
  };
  for (const auto& c : cases) EXPECT_EQ(openToken(c.text, c.context), std::nullopt) << c.what;
  qputenv(kCipherKeyVariable, kOtherKeyHex);
  EXPECT_EQ(openToken(sealed, "S/REFRESH_TOKEN"), std::nullopt) << "other installation key";
}

TEST_F(TokenStoreTest, SaveWritesTheSixKeysAndKeepsTheOtherSections) {
  TestMachine machine;
  machine.writeFile(kWindowsPath.toStdWString(),
                    "[ContactsService]\r\nSelectedService=0\r\n\r\n[GoogleContactsTokens]\r\n"
                    "ACCESS_TOKEN=old\r\n");
  const OAuthTokens tokens{"access", "1//refresh",
                           QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5), Qt::UTC)};
  TokenStore(kWindowsPath, "GoogleContactsTokens").save(tokens);
  const std::string raw = machine.readFile(kWindowsPath.toStdWString());
  EXPECT_EQ(raw.find("[ContactsService]\r\nSelectedService=0\r\n\r\n[GoogleContactsTokens]\r\n"
                     "ACCESS_TOKEN="),
            0u);
  std::size_t at = 0;
  for (const char* key : {"ACCESS_TOKEN=", "AUTH_TOKEN=\r\n", "ACCESS_TOKEN_SECRET=\r\n",
                          "AUTH_TOKEN_SECRET=\r\n", "REFRESH_TOKEN=", "EXTRA_DATA="}) {
    at = raw.find(key, at);
    ASSERT_NE(at, std::string::npos) << key;
  }
  EXPECT_EQ(raw.find("refresh"), std::string::npos);
  EXPECT_EQ(TokenStore(kWindowsPath, "GoogleContactsTokens").load(), tokens);
  EXPECT_EQ(TokenStore(kWindowsPath, "MicrosoftLiveTokens").load(), OAuthTokens());
}

TEST_F(TokenStoreTest, EmptiedTokensLeaveEmptyKeysAndForeignValuesLoadAsNone) {
  TestMachine machine;
  machine.writeFile(kWindowsPath.toStdWString(),
                    "[MicrosoftLiveTokens]\r\nACCESS_TOKEN=scrambled-by-another-program\r\n");
  const TokenStore store(kWindowsPath, "MicrosoftLiveTokens");
  EXPECT_EQ(store.load(), OAuthTokens());
  store.save({});
  EXPECT_EQ(machine.readFile(kWindowsPath.toStdWString()),
            "[MicrosoftLiveTokens]\r\nACCESS_TOKEN=\r\nAUTH_TOKEN=\r\nACCESS_TOKEN_SECRET=\r\n"
            "AUTH_TOKEN_SECRET=\r\nREFRESH_TOKEN=\r\nEXTRA_DATA=\r\n\r\n");
}

}  // namespace
