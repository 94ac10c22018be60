// Enciphered values: Blowfish (160-bit key) in CBC over the first half of a UTF-16LE buffer.
// Only the first L bytes of an L-character text are enciphered; that is the stored format.
#include "secrets/Cipher.h"

#include <nettle/base64.h>
#include <nettle/blowfish.h>
#include <nettle/cbc.h>
#include <nettle/memxor.h>

#include <QtEndian>
#include <cstdint>

#include "secrets/CipherKey.h"
#include "system/SystemRoutines.h"

namespace {

constexpr std::size_t kBlock = BLOWFISH_BLOCK_SIZE;

enum class Direction { Encipher, Decipher };

void encipherBlocks(const void* ctx, std::size_t length, std::uint8_t* dst,
                    const std::uint8_t* src) {
  blowfish_encrypt(static_cast<const blowfish_ctx*>(ctx), length, dst, src);
}

void decipherBlocks(const void* ctx, std::size_t length, std::uint8_t* dst,
                    const std::uint8_t* src) {
  blowfish_decrypt(static_cast<const blowfish_ctx*>(ctx), length, dst, src);
}

// Key schedule of one call, wiped when the call ends however it ends.
class Schedule {
 public:
  Schedule() {
    QByteArray key = cipherKeyBytes();
    // The return value only flags weak keys; the stored values were made with the key as is.
    blowfish_set_key(&ctx_, static_cast<std::size_t>(key.size()),
                     reinterpret_cast<const std::uint8_t*>(key.constData()));
    secureWipe(key.data(), static_cast<std::size_t>(key.size()));
  }
  ~Schedule() { secureWipe(&ctx_, sizeof ctx_); }
  Schedule(const Schedule&) = delete;
  Schedule& operator=(const Schedule&) = delete;

  const blowfish_ctx* ctx() const { return &ctx_; }

 private:
  blowfish_ctx ctx_{};
};

// CBC in place over whole blocks; a 1..7-byte tail is XORed with the enciphered chaining value.
// The starting value is the encipherment of eight zero bytes.
void cbcWithTail(const blowfish_ctx* ctx, std::uint8_t* data, std::size_t length,
                 Direction direction) {
  std::uint8_t chain[kBlock] = {};
  encipherBlocks(ctx, kBlock, chain, chain);
  const std::size_t whole = length - length % kBlock;
  if (direction == Direction::Encipher) {
    cbc_encrypt(ctx, encipherBlocks, kBlock, chain, whole, data, data);
  } else {
    cbc_decrypt(ctx, decipherBlocks, kBlock, chain, whole, data, data);
  }
  if (whole < length) {
    encipherBlocks(ctx, kBlock, chain, chain);
    memxor(data + whole, chain, length - whole);
  }
  secureWipe(chain, sizeof chain);
}

// Lenient: characters outside the alphabet are skipped, the first '=' ends the data, and
// leftover bits of an incomplete group are dropped.
QByteArray fromBase64(const QString& text) {
  QByteArray bytes(BASE64_DECODE_LENGTH(text.size()) + 1, Qt::Uninitialized);
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  qsizetype n = 0;
  for (const QChar c : text) {
    if (c == u'=') break;
    if (c.unicode() > 0x7f) continue;
    const int produced = base64_decode_single(
        &ctx, reinterpret_cast<std::uint8_t*>(bytes.data() + n), static_cast<char>(c.unicode()));
    if (produced > 0) n += produced;
  }
  bytes.truncate(n);
  return bytes;
}

QString toBase64(const QByteArray& bytes) {
  QByteArray text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), Qt::Uninitialized);
  base64_encode_raw(text.data(), static_cast<std::size_t>(bytes.size()),
                    reinterpret_cast<const std::uint8_t*>(bytes.constData()));
  return QString::fromLatin1(text);
}

std::uint8_t* bytes(QByteArray& buffer) {
  return reinterpret_cast<std::uint8_t*>(buffer.data());
}

}  // namespace

QString decryptString(const QString& enciphered) {
  QByteArray buffer = fromBase64(enciphered);
  const qsizetype length = buffer.size() / 2;
  if (length == 0) return {};
  {
    const Schedule schedule;
    cbcWithTail(schedule.ctx(), bytes(buffer), static_cast<std::size_t>(length),
                Direction::Decipher);
  }
  QString plain(length, Qt::Uninitialized);
  qFromLittleEndian<quint16>(buffer.constData(), length, plain.data());
  secureWipe(buffer.data(), static_cast<std::size_t>(buffer.size()));
  return plain;
}

QString encryptString(const QString& plain) {
  const qsizetype length = plain.size();
  if (length == 0) return {};
  QByteArray buffer(length * 2, Qt::Uninitialized);
  qToLittleEndian<quint16>(plain.utf16(), length, buffer.data());
  {
    const Schedule schedule;
    cbcWithTail(schedule.ctx(), bytes(buffer), static_cast<std::size_t>(length),
                Direction::Encipher);
  }
  return toBase64(buffer);
}
