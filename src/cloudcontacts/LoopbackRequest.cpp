#include "cloudcontacts/LoopbackRequest.h"

#include <QList>
#include <QUrlQuery>

bool redirectRequestIncomplete(const QByteArray& received) {
  return !received.contains("\r\n\r\n") && received.size() < kLargestRedirectRequest;
}

std::optional<QUrl> redirectTarget(const QByteArray& received, const QString& path) {
  if (!received.contains("\r\n\r\n")) return std::nullopt;
  const QList<QByteArray> request = received.left(received.indexOf("\r\n")).split(' ');
  const QUrl target(QStringLiteral("http://127.0.0.1") + QString::fromLatin1(request.value(1)));
  if (request.value(0) != "GET" || target.path() != path) return std::nullopt;
  return target;
}

QVariantMap redirectValues(const QUrl& target) {
  const QUrlQuery query(target.query(QUrl::FullyEncoded).replace(u'+', QStringLiteral("%20")));
  QVariantMap values;
  for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) values.insert(name, value);
  return values;
}
