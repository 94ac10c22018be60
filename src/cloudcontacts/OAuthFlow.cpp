#include "cloudcontacts/OAuthFlow.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>

#include "cloudcontacts/CloudContactsError.h"
#include "cloudcontacts/HttpExchange.h"
#include "cloudcontacts/LoopbackListener.h"

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Unguessable text for the state and the PKCE verifier (43 characters of base64url).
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

// application/x-www-form-urlencoded, every value encoded exactly once: QUrlQuery would leave
// "+" as it is, and a "+" in a secret would reach the service as a space.
QByteArray FormBody(const TFormFields& form) {
  QByteArray body;
  for (const auto& [name, value] : form) {
    if (!body.isEmpty()) body += '&';
    body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
  }
  return body;
}

bool IsLoopback(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

}  // namespace

void RequireSecureAddress(const QUrl& address, const QString& serviceName) {
  const QString scheme = address.scheme().toLower();
  if (scheme == QLatin1String("https")) return;
  if (scheme == QLatin1String("http") && IsLoopback(address.host())) return;
  throw ECloudContactsError(
      QStringLiteral("The address %1 of %2 is not an HTTPS address, so the sign-in is not sent "
                     "there.")
          .arg(address.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo), serviceName));
}

TOAuthFlow::TOAuthFlow(const TContactsService& service, const TOAuthClient& client)
    : FService(service),
      FClient(client),
      FNetwork(new QNetworkAccessManager(this)),
      FVerifier(RandomText()) {
  PrepareNetwork(*FNetwork);
  connect(FNetwork, &QNetworkAccessManager::finished, this, &TOAuthFlow::TokenAnswer);
}

TOAuthFlow::~TOAuthFlow() {
  blockSignals(true);
  delete FNetwork;  // deleting a reply under way ends it without its finished signal
}

QUrl TOAuthFlow::StartSignIn() {
  RequireSecureAddress(FService.AuthorizationUrl, FService.Name);
  RequireSecureAddress(FService.TokenUrl, FService.Name);
  const bool registered = FService.RegisteredRedirect && !FClient.RedirectAddress.isEmpty();
  // A registered address keeps its form; the listener answers at its path.
  const QString path = registered ? QUrl(FClient.RedirectAddress).path() : QString();
  auto* listener = new TLoopbackListener(FService.Name, FService.CallbackPort, path, this);
  const QString state = RandomText();
  listener->SetState(state);
  connect(listener, &TLoopbackListener::CallbackReceived, this, &TOAuthFlow::Callback);
  connect(this, &TOAuthFlow::Granted, listener, [listener] { listener->Finish(true); });
  connect(this, &TOAuthFlow::Denied, listener,
          [listener] { listener->Finish(false, QStringLiteral("access was refused.")); });
  connect(this, &TOAuthFlow::Refused, listener, [listener](int status, const QString& reason) {
    listener->Finish(false,
                     status == 0 ? reason : QStringLiteral("HTTP %1: %2").arg(status).arg(reason));
  });
  connect(this, &TOAuthFlow::Unanswered, listener,
          [listener](const QString& reason) { listener->Finish(false, reason); });
  FRedirect = registered ? FClient.RedirectAddress : listener->Address();
  return SignInAddress(state);
}

QUrl TOAuthFlow::SignInAddress(const QString& state) const {
  TFormFields query = QUrlQuery(FService.AuthorizationUrl).queryItems(QUrl::FullyDecoded);
  query << TFormField{QStringLiteral("response_type"), QStringLiteral("code")}
        << TFormField{QStringLiteral("client_id"), FClient.Key}
        << TFormField{QStringLiteral("redirect_uri"), FRedirect}
        << TFormField{QStringLiteral("scope"), FService.Scope}
        << TFormField{QStringLiteral("state"), state};
  query << QUrlQuery(FService.AuthorizationExtras).queryItems(QUrl::FullyDecoded);
  if (FService.Pkce) {
    query << TFormField{QStringLiteral("code_challenge"), Challenge(FVerifier)}
          << TFormField{QStringLiteral("code_challenge_method"), QStringLiteral("S256")};
  }
  QUrl address = FService.AuthorizationUrl;
  address.setQuery(QString::fromLatin1(FormBody(query)), QUrl::StrictMode);
  return address;
}

void TOAuthFlow::StartRefresh(const QString& refreshToken) {
  RequireSecureAddress(FService.TokenUrl, FService.Name);
  const TFormFields form{{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                         {QStringLiteral("refresh_token"), refreshToken}};
  FTokens.RefreshToken = refreshToken;
  RequestTokens(form);
}

void TOAuthFlow::Callback(const QVariantMap& values) {
  const QString error = values.value(QStringLiteral("error")).toString();
  if (error == QLatin1String("access_denied")) {
    emit Denied();
    return;
  }
  const QString code = values.value(QStringLiteral("code")).toString();
  if (!error.isEmpty() || code.isEmpty()) {
    const QString description = values.value(QStringLiteral("error_description")).toString();
    const QString said = error.isEmpty() ? QStringLiteral("the answer held no code") : error;
    emit Refused(0, description.isEmpty() ? said : said + QStringLiteral(": ") + description);
    return;
  }
  TFormFields form{{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                   {QStringLiteral("code"), code},
                   {QStringLiteral("redirect_uri"), FRedirect}};
  if (FService.Pkce) form << TFormField{QStringLiteral("code_verifier"), FVerifier};
  RequestTokens(form);
}

void TOAuthFlow::RequestTokens(TFormFields form) {
  form << TFormField{QStringLiteral("client_id"), FClient.Key};
  if (!FClient.Secret.isEmpty())
    form << TFormField{QStringLiteral("client_secret"), FClient.Secret};
  QNetworkRequest request(FService.TokenUrl);
  request.setHeader(QNetworkRequest::ContentTypeHeader,
                    QByteArrayLiteral("application/x-www-form-urlencoded"));
  request.setRawHeader("Accept", "application/json");
  FNetwork->post(request, FormBody(form));
}

void TOAuthFlow::TokenAnswer(QNetworkReply* reply) {
  reply->deleteLater();
  const THttpAnswer answer = AnswerOf(reply);
  if (answer.Status == 0) {
    emit Unanswered(answer.ErrorText);
    return;
  }
  if (!answer.Succeeded()) {
    emit Refused(answer.Status, answer.ServiceError());
    return;
  }
  const QJsonObject json = answer.Json();
  const QString access = json.value(QStringLiteral("access_token")).toString();
  if (access.isEmpty()) {
    emit Refused(answer.Status, QStringLiteral("the answer held no access token"));
    return;
  }
  FTokens.AccessToken = access;
  // A refresh may leave the refresh token out: the one sent stays good.
  const QString refresh = json.value(QStringLiteral("refresh_token")).toString();
  if (!refresh.isEmpty()) FTokens.RefreshToken = refresh;
  const int lifetime = json.value(QStringLiteral("expires_in")).toVariant().toInt();
  FTokens.ExpiresAt =
      lifetime > 0 ? QDateTime::currentDateTimeUtc().addSecs(lifetime) : QDateTime();
  emit Granted();
}
