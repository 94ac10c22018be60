#pragma once
// Sign-in tokens at rest: AES-256-GCM under a key derived (HKDF-SHA256) from the installation's
// cipher key. Each value is bound to the place it is stored (its context, such as section and
// key), so a value copied elsewhere, altered, or made under another key does not open.
// Stored form: Base64 of a form byte, a 12-byte random nonce, the ciphertext and a 16-byte tag.
#include <QString>
#include <optional>

// Raises CipherKeyMissingError when the installation's key is not set.
QString sealToken(const QString& plain, const QString& context);
// Nothing when the text does not open. Raises CipherKeyMissingError as above.
std::optional<QString> openToken(const QString& sealed, const QString& context);
