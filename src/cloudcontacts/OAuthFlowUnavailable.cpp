// The sign-in of a build without Qt NetworkAuth (the Windows cross-build): the contacts windows
// are there, and starting a sign-in or a token refresh says what this build lacks.
#include "cloudcontacts/OAuthFlow.h"

#if !RL_HAVE_NETWORKAUTH

#include "cloudcontacts/CloudContactsError.h"

namespace {
[[noreturn]] void RaiseUnavailable(const TContactsService& service) {
  throw ECloudContactsError(
      QStringLiteral("Signing in to %1 needs Qt NetworkAuth, which this build of the Control "
                     "Center was made without. The stored tokens are kept.")
          .arg(service.Name));
}
}  // namespace

TOAuthFlow::TOAuthFlow(const TContactsService& service, const TOAuthClient& client)
    : FService(service), FClient(client), FNetwork(nullptr), FFlow(nullptr) {}

TOAuthFlow::~TOAuthFlow() = default;

QUrl TOAuthFlow::StartSignIn() {
  RaiseUnavailable(FService);
}

void TOAuthFlow::StartRefresh(const QString&) {
  RaiseUnavailable(FService);
}

TOAuthTokens TOAuthFlow::Tokens() const {
  return {};
}

#endif  // !RL_HAVE_NETWORKAUTH
