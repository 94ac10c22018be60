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
QString randomText() {
  QByteArray bytes(32, Qt::Uninitialized);
  QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
  return QString::fromLatin1(bytes.toBase64(kBase64Url));
}

QString challenge(const QString& verifier) {
  const QByteArray digest =
      QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
  return QString::fromLatin1(digest.toBase64(kBase64Url));
}

// application/x-www-form-urlencoded, every value encoded exactly once: QUrlQuery would leave
// "+" as it is, and a "+" in a secret would reach the service as a space.
QByteArray formBody(const FormFields& form) {
  QByteArray body;
  for (const auto& [name, value] : form) {
    if (!body.isEmpty()) body += '&';
    body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
  }
  return body;
}

bool isLoopback(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

}  // namespace

void requireSecureAddress(const QUrl& address, const QString& serviceName) {
  const QString scheme = address.scheme().toLower();
  if (scheme == QLatin1String("https")) return;
  if (scheme == QLatin1String("http") && isLoopback(address.host())) return;
  throw CloudContactsError(
      QStringLiteral("The address %1 of %2 is not an HTTPS address, so the sign-in is not sent "
                     "there.")
          .arg(address.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo), serviceName));
}

OAuthFlow::OAuthFlow(const ContactsService& service, const OAuthClient& client)
    : m_service(service),
      m_client(client),
      m_network(new QNetworkAccessManager(this)),
      m_verifier(randomText()) {
  prepareNetwork(*m_network);
  connect(m_network, &QNetworkAccessManager::finished, this, &OAuthFlow::tokenAnswer);
}

OAuthFlow::~OAuthFlow() {
  blockSignals(true);
  delete m_network;  // deleting a reply under way ends it without its finished signal
}

QUrl OAuthFlow::startSignIn() {
  requireSecureAddress(m_service.authorizationUrl, m_service.name);
  requireSecureAddress(m_service.tokenUrl, m_service.name);
  const bool registered = m_service.registeredRedirect && !m_client.redirectAddress.isEmpty();
  // A registered address keeps its form; the listener answers at its path.
  const QUrl redirect(m_client.redirectAddress);
  const QString path = registered ? redirect.path() : QString();
  // A redirect naming localhost may reach the listener on either loopback address.
  const bool localhost =
      registered && redirect.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
  auto* listener =
      new LoopbackListener(m_service.name, m_service.callbackPort, path, localhost, this);
  const QString state = randomText();
  listener->setState(state);
  connect(listener, &LoopbackListener::callbackReceived, this, &OAuthFlow::callback);
  connect(this, &OAuthFlow::granted, listener, [listener] { listener->finish(true); });
  connect(this, &OAuthFlow::denied, listener,
          [listener] { listener->finish(false, QStringLiteral("access was refused.")); });
  connect(this, &OAuthFlow::refused, listener, [listener](int status, const QString& reason) {
    listener->finish(false,
                     status == 0 ? reason : QStringLiteral("HTTP %1: %2").arg(status).arg(reason));
  });
  connect(this, &OAuthFlow::unanswered, listener,
          [listener](const QString& reason) { listener->finish(false, reason); });
  m_redirect = registered ? m_client.redirectAddress : listener->address();
  return signInAddress(state);
}

QUrl OAuthFlow::signInAddress(const QString& state) const {
  FormFields query = QUrlQuery(m_service.authorizationUrl).queryItems(QUrl::FullyDecoded);
  query << FormField{QStringLiteral("response_type"), QStringLiteral("code")}
        << FormField{QStringLiteral("client_id"), m_client.key}
        << FormField{QStringLiteral("redirect_uri"), m_redirect}
        << FormField{QStringLiteral("scope"), m_service.scope}
        << FormField{QStringLiteral("state"), state};
  query << QUrlQuery(m_service.authorizationExtras).queryItems(QUrl::FullyDecoded);
  if (m_service.pkce) {
    query << FormField{QStringLiteral("code_challenge"), challenge(m_verifier)}
          << FormField{QStringLiteral("code_challenge_method"), QStringLiteral("S256")};
  }
  QUrl address = m_service.authorizationUrl;
  address.setQuery(QString::fromLatin1(formBody(query)), QUrl::StrictMode);
  return address;
}

void OAuthFlow::startRefresh(const QString& refreshToken) {
  requireSecureAddress(m_service.tokenUrl, m_service.name);
  const FormFields form{{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                        {QStringLiteral("refresh_token"), refreshToken}};
  m_tokens.refreshToken = refreshToken;
  requestTokens(form);
}

void OAuthFlow::callback(const QVariantMap& values) {
  const QString error = values.value(QStringLiteral("error")).toString();
  if (error == QLatin1String("access_denied")) {
    emit denied();
    return;
  }
  const QString code = values.value(QStringLiteral("code")).toString();
  if (!error.isEmpty() || code.isEmpty()) {
    const QString description = values.value(QStringLiteral("error_description")).toString();
    const QString said = error.isEmpty() ? QStringLiteral("the answer held no code") : error;
    emit refused(0, description.isEmpty() ? said : said + QStringLiteral(": ") + description);
    return;
  }
  FormFields form{{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                  {QStringLiteral("code"), code},
                  {QStringLiteral("redirect_uri"), m_redirect}};
  if (m_service.pkce) form << FormField{QStringLiteral("code_verifier"), m_verifier};
  requestTokens(form);
}

void OAuthFlow::requestTokens(FormFields form) {
  form << FormField{QStringLiteral("client_id"), m_client.key};
  if (!m_client.secret.isEmpty())
    form << FormField{QStringLiteral("client_secret"), m_client.secret};
  QNetworkRequest request(m_service.tokenUrl);
  request.setHeader(QNetworkRequest::ContentTypeHeader,
                    QByteArrayLiteral("application/x-www-form-urlencoded"));
  request.setRawHeader("Accept", "application/json");
  m_network->post(request, formBody(form));
}

void OAuthFlow::tokenAnswer(QNetworkReply* reply) {
  reply->deleteLater();
  const HttpAnswer answer = answerOf(reply);
  if (answer.status == 0) {
    emit unanswered(answer.errorText);
    return;
  }
  if (!answer.succeeded()) {
    emit refused(answer.status, answer.serviceError());
    return;
  }
  const QJsonObject json = answer.json();
  const QString access = json.value(QStringLiteral("access_token")).toString();
  if (access.isEmpty()) {
    emit refused(answer.status, QStringLiteral("the answer held no access token"));
    return;
  }
  m_tokens.accessToken = access;
  // A refresh may leave the refresh token out: the one sent stays good.
  const QString refresh = json.value(QStringLiteral("refresh_token")).toString();
  if (!refresh.isEmpty()) m_tokens.refreshToken = refresh;
  const int lifetime = json.value(QStringLiteral("expires_in")).toVariant().toInt();
  m_tokens.expiresAt =
      lifetime > 0 ? QDateTime::currentDateTimeUtc().addSecs(lifetime) : QDateTime();
  emit granted();
}
