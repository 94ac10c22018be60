#include "cloudcontacts/OAuthFlow.h"

#if RL_HAVE_NETWORKAUTH  // otherwise OAuthFlowUnavailable.cpp

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthOobReplyHandler>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>

#include "cloudcontacts/CloudContactsError.h"
#include "cloudcontacts/HttpExchange.h"
#include "cloudcontacts/LoopbackListener.h"

namespace {

using Stage = QAbstractOAuth::Stage;
constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Unguessable text for the state and the PKCE verifier.
QString RandomText() {
  QByteArray bytes(32, Qt::Uninitialized);
  QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
  return QString::fromLatin1(bytes.toBase64(kBase64Url));
}

QString Challenge(const QString& verifier) {
  const QByteArray digest =
      QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
  return QString::fromLatin1(digest.toBase64(kBase64Url));
}

// The flow's form body keeps percent-encoded values as they are, so each is encoded here once.
QString FormValue(const QString& plain) {
  return QString::fromLatin1(QUrl::toPercentEncoding(plain));
}

// Authorization codes are URL-safe: every percent sign in one is encoding the flow left on it.
QString Unencoded(QString text) {
  for (QString decoded; (decoded = QUrl::fromPercentEncoding(text.toUtf8())) != text;)
    text = decoded;
  return text;
}

}  // namespace

TOAuthFlow::TOAuthFlow(const TContactsService& service, const TOAuthClient& client)
    : FService(service),
      FClient(client),
      FNetwork(new QNetworkAccessManager(this)),
      FFlow(new QOAuth2AuthorizationCodeFlow(FNetwork, this)),
      FVerifier(RandomText()) {
  PrepareNetwork(*FNetwork);
  FFlow->setAuthorizationUrl(service.AuthorizationUrl);
  FFlow->setAccessTokenUrl(service.TokenUrl);
  FFlow->setClientIdentifier(client.Key);
  FFlow->setClientIdentifierSharedKey(client.Secret);
  FFlow->setScope(service.Scope);
  FFlow->setState(RandomText());
  FFlow->setModifyParametersFunction([this](Stage stage, QMultiMap<QString, QVariant>* parameters) {
    ModifyParameters(stage, parameters);
  });
  connect(FFlow, &QAbstractOAuth::authorizeWithBrowser, this,
          [this](const QUrl& address) { FSignInAddress = address; });
  connect(FFlow, &QAbstractOAuth::granted, this, &TOAuthFlow::Granted);
  connect(FFlow, &QAbstractOAuth2::error, this,
          [this](const QString& error, const QString& description, const QUrl&) {
            CallbackError(error, description);
          });
  connect(FNetwork, &QNetworkAccessManager::finished, this, &TOAuthFlow::TokenReplyFinished);
}

TOAuthFlow::~TOAuthFlow() {
  blockSignals(true);
  delete FNetwork;  // deleting a reply under way ends it without its finished signal
}

QUrl TOAuthFlow::StartSignIn() {
  const bool registered = FService.RegisteredRedirect && !FClient.RedirectAddress.isEmpty();
  // A registered address keeps its form; the listener answers at its path.
  const QString path = registered ? QUrl(FClient.RedirectAddress).path() : QString();
  auto* listener = new TLoopbackListener(FService.Name, FService.CallbackPort, path, this);
  listener->SetState(FFlow->state());
  connect(this, &TOAuthFlow::Granted, listener, [listener] { listener->Finish(true); });
  connect(this, &TOAuthFlow::Denied, listener,
          [listener] { listener->Finish(false, QStringLiteral("access was refused.")); });
  connect(this, &TOAuthFlow::Refused, listener, [listener](int status, const QString& reason) {
    listener->Finish(false,
                     status == 0 ? reason : QStringLiteral("HTTP %1: %2").arg(status).arg(reason));
  });
  connect(this, &TOAuthFlow::Unanswered, listener,
          [listener](const QString& reason) { listener->Finish(false, reason); });
  FFlow->setReplyHandler(listener);
  FRedirect = registered ? FClient.RedirectAddress : listener->callback();
  FFlow->grant();
  return FSignInAddress;
}

void TOAuthFlow::StartRefresh(const QString& refreshToken) {
  FFlow->setReplyHandler(new QOAuthOobReplyHandler(this));
  FFlow->setRefreshToken(refreshToken);
  FFlow->refreshAccessToken();
}

TOAuthTokens TOAuthFlow::Tokens() const {
  return {FFlow->token(), FFlow->refreshToken(), FFlow->expirationAt()};
}

void TOAuthFlow::ModifyParameters(Stage stage, QMultiMap<QString, QVariant>* parameters) {
  switch (stage) {
    case Stage::RequestingAuthorization:
      AuthorizationParameters(*parameters);
      break;
    case Stage::RequestingAccessToken:
      TokenParameters(*parameters);
      parameters->replace(
          QStringLiteral("code"),
          FormValue(Unencoded(parameters->value(QStringLiteral("code")).toString())));
      parameters->replace(QStringLiteral("redirect_uri"), FormValue(FRedirect));
      if (FService.Pkce) parameters->replace(QStringLiteral("code_verifier"), FVerifier);
      break;
    case Stage::RefreshingAccessToken:
      TokenParameters(*parameters);
      // A refresh names no redirect; the flow would send its own placeholder.
      parameters->remove(QStringLiteral("redirect_uri"));
      parameters->replace(QStringLiteral("refresh_token"), FormValue(FFlow->refreshToken()));
      break;
    default:
      break;
  }
}

void TOAuthFlow::AuthorizationParameters(QMultiMap<QString, QVariant>& parameters) const {
  parameters.replace(QStringLiteral("redirect_uri"), FRedirect);
  const QUrlQuery extras(FService.AuthorizationExtras);
  for (const auto& [name, value] : extras.queryItems()) parameters.replace(name, value);
  if (FService.Pkce) {
    parameters.replace(QStringLiteral("code_challenge"), Challenge(FVerifier));
    parameters.replace(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
  }
}

void TOAuthFlow::TokenParameters(QMultiMap<QString, QVariant>& parameters) const {
  parameters.replace(QStringLiteral("client_id"), FormValue(FClient.Key));
  parameters.remove(QStringLiteral("client_secret"));
  if (!FClient.Secret.isEmpty())
    parameters.replace(QStringLiteral("client_secret"), FormValue(FClient.Secret));
}

void TOAuthFlow::CallbackError(const QString& error, const QString& description) {
  if (error == QLatin1String("access_denied")) {
    emit Denied();
    return;
  }
  emit Refused(0, description.isEmpty() ? error : error + QStringLiteral(": ") + description);
}

void TOAuthFlow::TokenReplyFinished(QNetworkReply* reply) {
  if (reply->operation() != QNetworkAccessManager::PostOperation ||
      reply->url() != FFlow->accessTokenUrl())
    return;
  const THttpAnswer answer = AnswerOf(reply);
  if (answer.Status == 0) {
    emit Unanswered(answer.ErrorText);
  } else if (!answer.Succeeded()) {
    emit Refused(answer.Status, answer.ServiceError());
  } else {
    // The flow reads this reply after this slot; look at its status once it has.
    QTimer::singleShot(0, this, [this, status = answer.Status] { CheckGranted(status); });
  }
}

void TOAuthFlow::CheckGranted(int status) {
  if (FFlow->status() != QAbstractOAuth::Status::Granted)
    emit Refused(status, QStringLiteral("the answer held no access token"));
}

#endif  // RL_HAVE_NETWORKAUTH
