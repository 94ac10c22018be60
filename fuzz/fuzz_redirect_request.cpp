// The sign-in's redirect listener reading what a browser (or anything else on loopback) sends.
#include <QVariantMap>

#include "FuzzSupport.h"
#include "cloudcontacts/LoopbackRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray received = fuzz::bytes(data, size);
  redirectRequestIncomplete(received);
  for (const QString& path : {QStringLiteral("/"), QStringLiteral("/callback")})
    if (const std::optional<QUrl> target = redirectTarget(received, path))
      redirectValues(*target).value(QStringLiteral("state"));
  return 0;
}
