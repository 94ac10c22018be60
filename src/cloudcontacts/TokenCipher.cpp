#include "cloudcontacts/TokenCipher.h"

#include <nettle/gcm.h>
#include <nettle/hkdf.h>
#include <nettle/hmac.h>
#include <nettle/memops.h>

#include <QByteArray>
#include <QRandomGenerator>
#include <cstdint>

#include "secrets/CipherKey.h"

namespace {

constexpr char kForm = 1;  // the layout below; a later layout takes another number
constexpr qsizetype kNonceSize = 12;
constexpr qsizetype kTagSize = GCM_DIGEST_SIZE;
constexpr qsizetype kHeaderSize = 1 + kNonceSize;
// Separates this key from any other use of the installation's key.
constexpr char kKeyPurpose[] = "Ringlark 5 contacts sign-in tokens";

const std::uint8_t* in(const QByteArray& bytes) {
  return reinterpret_cast<const std::uint8_t*>(bytes.constData());
}
std::uint8_t* out(QByteArray& bytes) {
  return reinterpret_cast<std::uint8_t*>(bytes.data());
}

void macUpdate(void* ctx, std::size_t length, const std::uint8_t* data) {
  hmac_sha256_update(static_cast<hmac_sha256_ctx*>(ctx), length, data);
}
void macDigest(void* ctx, std::size_t length, std::uint8_t* digest) {
  hmac_sha256_digest(static_cast<hmac_sha256_ctx*>(ctx), length, digest);
}

// The GCM state of one call, keyed from the installation's key and wiped however the call ends.
class Sealer {
 public:
  Sealer() {
    QByteArray secret = cipherKeyBytes();
    std::uint8_t key[SHA256_DIGEST_SIZE] = {};
    const std::uint8_t salt[SHA256_DIGEST_SIZE] = {};
    hmac_sha256_ctx mac;
    hmac_sha256_set_key(&mac, sizeof salt, salt);
    hkdf_extract(&mac, macUpdate, macDigest, SHA256_DIGEST_SIZE, std::size_t(secret.size()),
                 in(secret), key);
    hmac_sha256_set_key(&mac, sizeof key, key);
    hkdf_expand(&mac, macUpdate, macDigest, SHA256_DIGEST_SIZE, sizeof kKeyPurpose - 1,
                reinterpret_cast<const std::uint8_t*>(kKeyPurpose), sizeof key, key);
    gcm_aes256_set_key(&ctx_, key);
    secureWipe(key, sizeof key);
    secureWipe(&mac, sizeof mac);
    secureWipe(secret.data(), std::size_t(secret.size()));
  }
  ~Sealer() { secureWipe(&ctx_, sizeof ctx_); }
  Sealer(const Sealer&) = delete;
  Sealer& operator=(const Sealer&) = delete;

  // Sets the nonce and authenticates the form byte and the context.
  void begin(const QByteArray& header, const QString& context) {
    gcm_aes256_set_iv(&ctx_, kNonceSize, in(header) + 1);
    const QByteArray associated = header.left(1) + context.toUtf8();
    gcm_aes256_update(&ctx_, std::size_t(associated.size()), in(associated));
  }
  gcm_aes256_ctx* ctx() { return &ctx_; }

 private:
  gcm_aes256_ctx ctx_{};
};

}  // namespace

QString sealToken(const QString& plain, const QString& context) {
  QByteArray header(kHeaderSize, kForm);
  QRandomGenerator::system()->generate(header.begin() + 1, header.end());
  QByteArray text = plain.toUtf8();
  QByteArray sealed = header + QByteArray(text.size() + kTagSize, Qt::Uninitialized);
  Sealer sealer;
  sealer.begin(header, context);
  gcm_aes256_encrypt(sealer.ctx(), std::size_t(text.size()), out(sealed) + kHeaderSize, in(text));
  gcm_aes256_digest(sealer.ctx(), kTagSize, out(sealed) + kHeaderSize + text.size());
  secureWipe(text.data(), std::size_t(text.size()));
  return QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> openToken(const QString& sealed, const QString& context) {
  const auto decoded =
      QByteArray::fromBase64Encoding(sealed.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const QByteArray& bytes = decoded.decoded;
  if (!decoded || bytes.size() < kHeaderSize + kTagSize || bytes.front() != kForm)
    return std::nullopt;
  const qsizetype length = bytes.size() - kHeaderSize - kTagSize;
  QByteArray text(length, Qt::Uninitialized);
  std::uint8_t tag[kTagSize];
  Sealer sealer;
  sealer.begin(bytes.left(kHeaderSize), context);
  gcm_aes256_decrypt(sealer.ctx(), std::size_t(length), out(text), in(bytes) + kHeaderSize);
  gcm_aes256_digest(sealer.ctx(), kTagSize, tag);
  const bool genuine = memeql_sec(tag, in(bytes) + kHeaderSize + length, kTagSize);
  std::optional<QString> result;
  if (genuine) result = QString::fromUtf8(text);
  secureWipe(text.data(), std::size_t(text.size()));
  return result;
}
