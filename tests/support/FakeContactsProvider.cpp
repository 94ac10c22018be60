#include "support/FakeContactsProvider.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTimer>

#include "cloudcontacts/ContactsApplications.h"
#include "cloudcontacts/ContactsServices.h"
#include "secrets/Cipher.h"
#include "secrets/CipherKey.h"
#include "system/SystemRoutines.h"

namespace {

QJsonObject error(const QString& error, const QString& description = {}) {
  QJsonObject body{{"error", error}};
  if (!description.isEmpty()) body.insert("error_description", description);
  return body;
}

// A form body decodes '+' as a space.
QUrlQuery formOf(QByteArray body) {
  return QUrlQuery(QString::fromLatin1(body.replace('+', ' ')));
}

QByteArray statusLine(int status) {
  static const QMap<int, QByteArray> reasons = {
      {200, "OK"}, {302, "Found"}, {400, "Bad Request"}, {401, "Unauthorized"}, {404, "Not Found"}};
  return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasons.value(status) + "\r\n";
}

QString challenge(const QString& verifier) {
  return QString::fromLatin1(
      QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
          .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The contacts from start, at most count, each made by item.
QJsonArray slice(const std::vector<FakeContact>& contacts, int start, int count,
                 const std::function<QJsonObject(const FakeContact&)>& item) {
  QJsonArray items;
  for (int i = start; i < int(contacts.size()) && i < start + count; ++i)
    items.append(item(contacts[std::size_t(i)]));
  return items;
}

void put(QJsonObject& object, const QString& key, const QJsonValue& value) {
  if (!value.isUndefined()) object.insert(key, value);
}

void writeText(const QString& path, const QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  file.write(text.toUtf8());
}

}  // namespace

// Only a POST reads the form; its address parameters are ignored. A name that was not sent gives
// an empty string, the same as one sent empty.
QString FakeRequest::value(const QString& name) const {
  const QUrlQuery& source = method == QLatin1String("POST") ? form : query;
  return source.queryItemValue(name, QUrl::FullyDecoded);
}

quint16 freeLoopbackPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) qFatal("no free port on 127.0.0.1");
  return probe.serverPort();
}

FakeContactsProvider::FakeContactsProvider() {
  if (!m_server.listen(QHostAddress::LocalHost, 0)) qFatal("the fake provider cannot listen");
  connect(&m_server, &QTcpServer::newConnection, this, &FakeContactsProvider::accept);
}

// Clears the variables install() set, because the files two of them name go away with FFolder.
// Values they had before install() are not restored.
FakeContactsProvider::~FakeContactsProvider() {
  for (const char* name :
       {kContactsEndpointsVariable, kContactsApplicationsVariable, kCipherKeyVariable})
    qunsetenv(name);
}

QUrl FakeContactsProvider::url(const QString& path) const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

QString FakeContactsProvider::outlookRedirect() const {
  return QStringLiteral("http://localhost:%1/").arg(m_microsoftPort);
}

void FakeContactsProvider::install() {
  qputenv(kCipherKeyVariable, kCipherKey);
  m_googlePort = freeLoopbackPort();
  m_microsoftPort = freeLoopbackPort();
  const auto section = [this](const char* name, const char* test, const char* contacts,
                              quint16 port) {
    return QStringLiteral(
               "[%1]\nAuthorizationUrl=%2\nTokenUrl=%3\nTokenTestUrl=%4\nContactsUrl=%5\n"
               "UserInfoUrl=%6\nCallbackPort=%7\n")
        .arg(QString::fromLatin1(name), url("/authorize").toString(), url("/token").toString(),
             url(QString::fromLatin1(test)).toString(),
             url(QString::fromLatin1(contacts)).toString(),
             name == QLatin1String("GoogleContacts") ? url("/userinfo").toString() : QString())
        .arg(port);
  };
  const QString endpoints = m_folder.filePath("endpoints.ini");
  writeText(endpoints, section("GoogleContacts", "/userinfo",
                               "/google/contacts?personFields=names&pageSize=1000", m_googlePort) +
                           section("MicrosoftOutlook", "/outlook/test",
                                   "/outlook/contacts?$select=givenName,surname", m_microsoftPort) +
                           section("MicrosoftLive", "/live/me", "/live/contacts", m_microsoftPort));
  qputenv(kContactsEndpointsVariable, endpoints.toLocal8Bit());
  ContactsApplications applications;
  applications.googleKey = applications.microsoftKey = encryptString(clientId);
  applications.googleSecret = applications.microsoftSecret = encryptString(clientSecret);
  applications.microsoftOutlookRedirectAddress = outlookRedirect();
  const QString registered = m_folder.filePath("applications.ini");
  applications.save(registered);
  qputenv(kContactsApplicationsVariable, registered.toLocal8Bit());
}

FakeTokens FakeContactsProvider::issueTokens() {
  ++m_issued;
  const FakeTokens tokens{QStringLiteral("ya29.access-%1").arg(m_issued),
                          QStringLiteral("1//refresh+%1").arg(m_issued)};
  m_accessTokens.insert(tokens.access);
  m_refreshTokens.insert(tokens.refresh);
  return tokens;
}

QList<FakeRequest> FakeContactsProvider::requestsTo(const QString& path) const {
  QList<FakeRequest> found;
  for (const FakeRequest& request : requests)
    if (request.path == path) found << request;
  return found;
}

void FakeContactsProvider::browse(const QUrl& signInAddress, std::function<void(QUrl&)> alter,
                                  std::function<void()> done) {
  QNetworkReply* page = m_browser.get(QNetworkRequest(signInAddress));
  connect(page, &QNetworkReply::finished, this, [this, page, signInAddress, alter, done] {
    page->deleteLater();
    // The form's fields are the sign-in request's own parameters.
    QNetworkRequest consent(url("/consent"));
    consent.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    consent.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply =
        m_browser.post(consent, QUrlQuery(signInAddress).toString(QUrl::FullyEncoded).toUtf8());
    connect(reply, &QNetworkReply::finished, this, [this, reply, alter, done] {
      reply->deleteLater();
      QUrl redirect = reply->header(QNetworkRequest::LocationHeader).toUrl();
      if (alter) alter(redirect);
      QNetworkReply* back = m_browser.get(QNetworkRequest(redirect));
      connect(back, &QNetworkReply::finished, this, [this, back, done] {
        back->deleteLater();
        servedPage = QString::fromUtf8(back->readAll());
        if (done) done();
      });
    });
  });
}

void FakeContactsProvider::accept() {
  while (QTcpSocket* socket = m_server.nextPendingConnection()) {
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      m_buffers.erase(socket);
      socket->deleteLater();
    });
  }
}

void FakeContactsProvider::read(QTcpSocket* socket) {
  QByteArray& buffer = m_buffers[socket];
  buffer += socket->readAll();
  const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
  if (headerEnd < 0) return;
  const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
  const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
  qsizetype length = 0;
  QString bearer;
  for (const QByteArray& line : lines.mid(1)) {
    const qsizetype colon = line.indexOf(':');
    const QByteArray name = line.left(colon).trimmed().toLower(),
                     value = line.mid(colon + 1).trimmed();
    if (name == "content-length") length = value.toLongLong();
    if (name == "authorization" && value.startsWith("Bearer "))
      bearer = QString::fromUtf8(value.mid(7));
  }
  if (buffer.size() < headerEnd + 4 + length) return;
  const QUrl target(QStringLiteral("http://host") + QString::fromLatin1(requestLine.value(1)));
  const FakeRequest request{QString::fromLatin1(requestLine.value(0)), target.path(),
                            QUrlQuery(target), formOf(buffer.mid(headerEnd + 4, length)), bearer};
  requests << request;
  const Reply reply = route(request);
  const QByteArray body =
      reply.html.isEmpty() ? QJsonDocument(reply.body).toJson(QJsonDocument::Compact) : reply.html;
  QByteArray answer = statusLine(reply.status) + "Content-Type: " +
                      (reply.html.isEmpty() ? "application/json" : "text/html; charset=utf-8") +
                      "\r\n";
  if (reply.location.isValid()) answer += "Location: " + reply.location.toEncoded() + "\r\n";
  answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
  const int delay = request.path == "/token" ? tokenDelayMs : 0;
  QTimer::singleShot(delay, socket, [socket, answer = answer + body] {
    socket->write(answer);
    socket->disconnectFromHost();
  });
}

FakeContactsProvider::Reply FakeContactsProvider::route(const FakeRequest& request) {
  if (request.path == "/authorize") return signInPage(request);
  if (request.path == "/consent") return consent(request);
  if (request.path == "/token") return tokenEndpoint(request);
  if (!m_accessTokens.contains(request.bearer))
    return {401, {{"error", QJsonObject{{"message", "Invalid Credentials"}}}}, {}};
  if (request.path == "/userinfo") return {200, {{"email", email}}, {}};
  if (request.path == "/outlook/test" || request.path == "/live/me")
    return {200, {{"id", "me"}}, {}};
  if (request.path == "/google/contacts") return googlePage(request);
  if (request.path == "/outlook/contacts") return outlookPage(request);
  if (request.path == "/live/contacts") return livePage();
  return {404, {}, {}};
}

FakeContactsProvider::Reply FakeContactsProvider::signInPage(const FakeRequest& request) const {
  if (request.value("client_id") != clientId || request.value("response_type") != "code")
    return {400, error("invalid_request"), {}, {}};
  QString fields;
  for (const auto& [name, value] : request.query.queryItems(QUrl::FullyDecoded)) {
    fields += QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">")
                  .arg(name.toHtmlEscaped(), value.toHtmlEscaped());
  }
  const QString submit =
      holdSignIn ? QString() : QStringLiteral("<script>document.forms[0].submit();</script>");
  const QString page = QStringLiteral(
                           "<!DOCTYPE html><html><head><title>Sign in</title></head><body>"
                           "<form method=\"post\" action=\"/consent\">%1<button>Allow</button>"
                           "</form>%2</body></html>")
                           .arg(fields, submit);
  return {200, {}, {}, page.toUtf8()};
}

FakeContactsProvider::Reply FakeContactsProvider::consent(const FakeRequest& request) {
  QUrl back(request.value("redirect_uri"));
  QUrlQuery answer;
  if (refuseSignIn) {
    answer.addQueryItem("error", signInError);
    if (!refusalDescription.isEmpty())
      answer.addQueryItem("error_description", QUrl::toPercentEncoding(refusalDescription));
  } else {
    // Characters the redirect must carry percent-encoded.
    const QString code = QStringLiteral("4/0Ab+%1=").arg(m_codes.size() + 1);
    m_codes[code] = {request.value("redirect_uri"), request.value("code_challenge")};
    answer.addQueryItem("code", QUrl::toPercentEncoding(code));
  }
  const QString state = forgeState ? QStringLiteral("forged") : request.value("state");
  answer.addQueryItem("state", QUrl::toPercentEncoding(state));
  back.setQuery(answer);
  return {302, {}, back, {}};
}

FakeContactsProvider::Reply FakeContactsProvider::tokenEndpoint(const FakeRequest& request) {
  if (request.value("client_id") != clientId || request.value("client_secret") != clientSecret)
    return {401, error("invalid_client"), {}};
  const QString grant = request.value("grant_type");
  if (grant == "authorization_code") return exchangeCode(request);
  if (grant != "refresh_token" || !m_refreshTokens.contains(request.value("refresh_token")))
    return {400, error("invalid_grant", "Token has been expired or revoked."), {}};
  const QString access = QStringLiteral("ya29.renewed-%1").arg(++m_issued);
  m_accessTokens.insert(access);
  QJsonObject answer{{"access_token", access}, {"expires_in", 3599}, {"token_type", "Bearer"}};
  if (rotateRefreshTokens) {
    m_refreshTokens.remove(request.value("refresh_token"));
    const QString refresh = QStringLiteral("1//rotated+%1").arg(m_issued);
    m_refreshTokens.insert(refresh);
    answer.insert("refresh_token", refresh);
  }
  return {200, answer, {}};
}

FakeContactsProvider::Reply FakeContactsProvider::exchangeCode(const FakeRequest& request) {
  const auto issued = m_codes.find(request.value("code"));
  const bool genuine = issued != m_codes.end() && !refuseCodes &&
                       issued->second.redirect == request.value("redirect_uri") &&
                       (issued->second.challenge.isEmpty() ||
                        issued->second.challenge == challenge(request.value("code_verifier")));
  if (!genuine) return {400, error("invalid_grant", codeRefusal), {}};
  m_codes.erase(issued);
  const FakeTokens tokens = issueTokens();
  return {200,
          {{"access_token", tokens.access},
           {"refresh_token", tokens.refresh},
           {"expires_in", 3599},
           {"token_type", "Bearer"}},
          {}};
}

FakeContactsProvider::Reply FakeContactsProvider::googlePage(const FakeRequest& request) const {
  const int start = request.value("pageToken").remove("page+").toInt();
  const int size = std::min(request.value("pageSize").toInt(), kGooglePageLimit);
  QJsonObject page{{"connections", slice(contacts, start, size, [](const FakeContact& contact) {
                      QJsonObject name;
                      put(name, "givenName", contact.first);
                      put(name, "familyName", contact.last);
                      QJsonObject person{{"resourceName", "people/c1"}};
                      if (!name.isEmpty()) person.insert("names", QJsonArray{name});
                      return person;
                    })}};
  if (start + size < int(contacts.size()))
    page.insert("nextPageToken", QStringLiteral("page+%1").arg(start + size));
  return {200, page, {}};
}

FakeContactsProvider::Reply FakeContactsProvider::outlookPage(const FakeRequest& request) const {
  const int skip = request.value("$skip").toInt();
  const int top = request.value("$top").isEmpty() ? 10 : request.value("$top").toInt();
  QJsonObject page{{"value", slice(contacts, skip, top, [](const FakeContact& contact) {
                      QJsonObject item;
                      put(item, "givenName", contact.first);
                      put(item, "surname", contact.last);
                      return item;
                    })}};
  if (skip + top < int(contacts.size())) {
    page.insert("@odata.nextLink",
                url(QStringLiteral("/outlook/contacts?$top=%1&$skip=%2").arg(top).arg(skip + top))
                    .toString());
  }
  return {200, page, {}};
}

FakeContactsProvider::Reply FakeContactsProvider::livePage() const {
  return {200,
          {{"data", slice(contacts, 0, int(contacts.size()),
                          [](const FakeContact& contact) {
                            QJsonObject item;
                            put(item, "first_name", contact.first);
                            put(item, "last_name", contact.last);
                            return item;
                          })}},
          {}};
}
