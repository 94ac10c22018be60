#pragma once
// What the user's browser asks of the sign-in's redirect listener, read from the bytes it sent:
// no socket here, so that the reading can be tried on any bytes.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

// A redirect is far smaller; a request that has not ended by then is refused.
inline constexpr qsizetype kLargestRedirectRequest = 16 * 1024;

// True while the request's head has not ended and may still grow.
bool redirectRequestIncomplete(const QByteArray& received);
// The target of a "GET" at the redirect's path; nothing for any other request.
std::optional<QUrl> redirectTarget(const QByteArray& received, const QString& path);
// The answer's parameters, form-decoded (RFC 6749 appendix B: "+" is a space).
QVariantMap redirectValues(const QUrl& target);
