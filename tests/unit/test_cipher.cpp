// Enciphered values and the installation's cipher key.
#include <gtest/gtest.h>
#include <nettle/blowfish.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdint>
#include <string>
#include <vector>

#include "secrets/Cipher.h"
#include "secrets/CipherKey.h"
#include "system/SystemRoutines.h"

namespace {

constexpr char kKeyHex[] = "0123456789abcdefFEDCBA98765432100F1E2D3C";

QByteArray utf16Le(const QString& text) {
  QByteArray bytes(text.size() * 2, Qt::Uninitialized);
  qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
  return bytes;
}

// The stored format worked by hand on the raw block function, apart from the code under test.
class HandCipher {
 public:
  explicit HandCipher(const char* hex) {
    std::uint8_t key[20];
    for (int i = 0; i < 20; ++i) key[i] = std::stoi(std::string(hex + 2 * i, 2), nullptr, 16);
    blowfish_set_key(&ctx_, sizeof key, key);
  }

  QByteArray encipher(QByteArray bytes, qsizetype count) const { return run(bytes, count, true); }
  QByteArray decipher(QByteArray bytes, qsizetype count) const { return run(bytes, count, false); }

 private:
  void block(std::uint8_t* b, bool forward) const {
    forward ? blowfish_encrypt(&ctx_, 8, b, b) : blowfish_decrypt(&ctx_, 8, b, b);
  }

  QByteArray run(QByteArray& bytes, qsizetype count, bool forward) const {
    auto* p = reinterpret_cast<std::uint8_t*>(bytes.data());
    std::uint8_t chain[8] = {};
    block(chain, true);
    qsizetype i = 0;
    for (; i + 8 <= count; i += 8) {
      std::uint8_t saved[8];
      for (int j = 0; j < 8; ++j) saved[j] = p[i + j];
      if (forward) {
        for (int j = 0; j < 8; ++j) p[i + j] ^= chain[j];
        block(p + i, true);
        for (int j = 0; j < 8; ++j) chain[j] = p[i + j];
      } else {
        block(p + i, false);
        for (int j = 0; j < 8; ++j) p[i + j] ^= chain[j];
        for (int j = 0; j < 8; ++j) chain[j] = saved[j];
      }
    }
    block(chain, true);
    for (int j = 0; i < count; ++i, ++j) p[i] ^= chain[j];
    return bytes;
  }

  blowfish_ctx ctx_{};
};

class CipherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv(kCipherKeyVariable, kKeyHex);
    qunsetenv(kCipherKeyFileVariable);
  }
  void TearDown() override {
    qunsetenv(kCipherKeyVariable);
    qunsetenv(kCipherKeyFileVariable);
  }
};

TEST_F(CipherTest, MatchesTheFormatWorkedByHand) {
  // 12 characters: one whole block and a 4-byte tail enciphered, the last 12 bytes plain.
  const QString plain = QStringLiteral(u"Grüße, Welt!");
  const QByteArray expected = HandCipher(kKeyHex).encipher(utf16Le(plain), plain.size()).toBase64();
  EXPECT_EQ(encryptString(plain), QString::fromLatin1(expected));
  EXPECT_EQ(decryptString(QString::fromLatin1(expected)), plain);
}

TEST_F(CipherTest, EmptyTextGivesEmptyText) {
  EXPECT_EQ(encryptString(QString()), QString());
  EXPECT_EQ(decryptString(QString()), QString());
}

TEST_F(CipherTest, DeciphersOnlyTheFirstHalfOfTheDecodedBytes) {
  QByteArray stored(34, Qt::Uninitialized);
  for (int i = 0; i < stored.size(); ++i) stored[i] = static_cast<char>(i * 37 + 11);
  const QString base64 = QString::fromLatin1(stored.toBase64());

  const QString result = decryptString(base64);

  ASSERT_EQ(result.size(), 17);
  const QByteArray bytes = utf16Le(result);
  EXPECT_EQ(bytes.first(17), HandCipher(kKeyHex).decipher(stored, 17).first(17));
  EXPECT_EQ(bytes.sliced(17), stored.sliced(17));
  EXPECT_EQ(encryptString(result), base64);
}

TEST_F(CipherTest, RoundTripsAndLeavesTheSecondHalfPlain) {
  const std::vector<QString> texts = {
      QStringLiteral("a"),
      QStringLiteral("abc"),
      QStringLiteral("abcd"),
      QStringLiteral("abcde"),
      QStringLiteral("postgres"),
      QStringLiteral("0123456789ABCDEF"),
      QStringLiteral("0123456789ABCDEFG"),
      QStringLiteral(u"äöü€"),
      QStringLiteral(u"日本語のテキスト"),
      QStringLiteral(u"a😀b"),
      QString(QChar(0xFEFF)) + QChar(0xD800) + QStringLiteral("x"),
  };
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    const QString enciphered = encryptString(text);
    const QByteArray stored = QByteArray::fromBase64(enciphered.toLatin1());
    ASSERT_EQ(stored.size(), text.size() * 2);
    EXPECT_EQ(stored.sliced(text.size()), utf16Le(text).sliced(text.size()));
    EXPECT_EQ(decryptString(enciphered), text);
  }
}

TEST_F(CipherTest, GarbageGivesTextOfTheDecodableLength) {
  const struct {
    const char16_t* input;
    qsizetype characters;
  } cases[] = {
      {u"!!!not base64***", 3},  // "notbase64": 54 bits, 6 bytes
      {u"A", 0},
      {u"====", 0},
      {u"QUJD=QUJD", 1},       // stops at the padding
      {u"日本\n\tQUJDRA", 2},  // skips what is not in the alphabet
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decryptString(QString::fromUtf16(c.input)).size(), c.characters);
  }
}

TEST_F(CipherTest, EveryKeyByteCounts) {
  const QString plain = QStringLiteral("secret-value");
  const QString withKey = encryptString(plain);
  QByteArray other(kKeyHex);
  other.back() = other.back() == '0' ? '1' : '0';
  qputenv(kCipherKeyVariable, other);
  EXPECT_NE(encryptString(plain), withKey);
  EXPECT_NE(decryptString(withKey), plain);
}

TEST_F(CipherTest, MissingOrMalformedKeyIsRefusedWithoutShowingIt) {
  const char* values[] = {
      nullptr,
      "0123456789abcdef0123456789abcdef0123456",    // 39 digits
      "0123456789abcdef0123456789abcdef012345678",  // 41 digits
      "0123456789abcdef0123456789abcdef0123456g",
      "0123456789abcdef 123456789abcdef01234567",
  };
  for (const char* value : values) {
    SCOPED_TRACE(value ? value : "(unset)");
    value ? qputenv(kCipherKeyVariable, value) : qunsetenv(kCipherKeyVariable);
    for (const auto& call : {+[] { encryptString(QStringLiteral("x")); },
                             +[] { decryptString(QStringLiteral("QUJDRA==")); }}) {
      try {
        call();
        ADD_FAILURE() << "no exception";
      } catch (const CipherKeyMissingError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("RINGLARK_CIPHER_KEY"), std::string::npos);
        if (value) {
          EXPECT_EQ(message.find(std::string(value).substr(0, 16)), std::string::npos);
        }
      }
    }
  }
}

TEST_F(CipherTest, KeyFileMustBeReadableByItsOwnerOnly) {
  const QString plain = QStringLiteral("from the file");
  const QString expected = encryptString(plain);
  qunsetenv(kCipherKeyVariable);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("cipher.key"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(kKeyHex) + "\n");
  file.close();
  qputenv(kCipherKeyFileVariable, QFile::encodeName(path));

  ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  EXPECT_EQ(encryptString(plain), expected);

  ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ReadOther));
  try {
    encryptString(plain);
    ADD_FAILURE() << "no exception";
  } catch (const CipherKeyMissingError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("RINGLARK_CIPHER_KEY_FILE"), std::string::npos);
    EXPECT_EQ(message.find(std::string(kKeyHex).substr(0, 16)), std::string::npos);
  }
}

// A key file the variable names but nobody made: the message names the file and the command
// that makes it there.
TEST_F(CipherTest, AMissingKeyFileIsNamedWithTheSetupCommand) {
  qunsetenv(kCipherKeyVariable);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("never-made.key"));
  qputenv(kCipherKeyFileVariable, QFile::encodeName(path));
  try {
    encryptString(QStringLiteral("x"));
    ADD_FAILURE() << "no exception";
  } catch (const CipherKeyMissingError& e) {
    EXPECT_EQ(std::string(e.what()),
              "The cipher key file named by RINGLARK_CIPHER_KEY_FILE (" + path.toStdString() +
                  ") does not exist. Make it with \"ControlCenter setup key\", or set "
                  "RINGLARK_CIPHER_KEY.");
  }
}

}  // namespace
