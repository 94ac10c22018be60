#include "cloudcontacts/CloudContacts.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <stdexcept>

#include "cloudcontacts/CloudContactsError.h"

namespace {

// How a flow ended, recorded by its signals.
struct FlowOutcome {
  enum { Pending, Granted, Denied, Refused, Unanswered } kind = Pending;
  int status = 0;
  QString reason;
};

// Records the first outcome of the flow and calls ended then.
void Record(OAuthFlow& flow, FlowOutcome& outcome, const std::function<void()>& ended) {
  auto settle = [&outcome, ended](FlowOutcome result) {
    if (outcome.kind != FlowOutcome::Pending) return;
    outcome = std::move(result);
    ended();
  };
  QObject::connect(&flow, &OAuthFlow::granted, [settle] { settle({FlowOutcome::Granted}); });
  QObject::connect(&flow, &OAuthFlow::denied, [settle] { settle({FlowOutcome::Denied}); });
  QObject::connect(&flow, &OAuthFlow::refused, [settle](int status, const QString& reason) {
    settle({FlowOutcome::Refused, status, reason});
  });
  QObject::connect(&flow, &OAuthFlow::unanswered, [settle](const QString& reason) {
    settle({FlowOutcome::Unanswered, 0, reason});
  });
}

QString statusText(int status, const QString& said) {
  return QStringLiteral("HTTP %1%2")
      .arg(status)
      .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said);
}

}  // namespace

CloudContacts::CloudContacts(const ContactsService& service, QObject* parent)
    : QObject(parent), m_service(service) {
  setObjectName(service.componentName);
  prepareNetwork(m_network);
}

void CloudContacts::setApp(const QString& key, const QString& secret,
                           const QString& redirectAddress) {
  m_key = key;
  m_secret = secret;
  m_redirectAddress = redirectAddress;
}

void CloudContacts::setPersistTokens(const QString& fileName, const QString& section) {
  m_tokenFile = fileName;
  m_tokenSection = section;
}

void CloudContacts::loadTokens() {
  if (m_tokenFile.isEmpty() || m_tokenSection.isEmpty()) return;
  m_tokens = TokenStore(m_tokenFile, m_tokenSection).load();
}

void CloudContacts::saveTokens() {
  if (m_tokenFile.isEmpty() || m_tokenSection.isEmpty()) return;
  TokenStore(m_tokenFile, m_tokenSection).save(m_tokens);
}

void CloudContacts::clearTokens() {
  m_tokens = {};
  saveTokens();
}

bool CloudContacts::testTokens() {
  if (m_tokens.accessToken.isEmpty()) return false;
  const QString purpose = QStringLiteral("the test of the sign-in");
  const HttpAnswer answer = get(m_service.tokenTestUrl, purpose);
  if (answer.succeeded()) return true;
  if (answer.refused()) return false;
  raiseRefused(answer, purpose);
}

bool CloudContacts::refreshAccess() {
  if (m_tokens.refreshToken.isEmpty()) return false;
  requireApp();
  OAuthFlow flow(m_service, client());
  FlowOutcome outcome;
  QEventLoop loop;
  Record(flow, outcome, [&loop] { loop.quit(); });
  flow.startRefresh(m_tokens.refreshToken);
  if (outcome.kind == FlowOutcome::Pending) loop.exec(QEventLoop::ExcludeUserInputEvents);
  switch (outcome.kind) {
    case FlowOutcome::Granted: {
      const OAuthTokens renewed = flow.tokens();
      m_tokens.accessToken = renewed.accessToken;
      m_tokens.expiresAt = renewed.expiresAt;
      // A service that rotates refresh tokens has let go of the old one: the new one is stored
      // at once, or the next refresh would fail.
      if (!renewed.refreshToken.isEmpty() && renewed.refreshToken != m_tokens.refreshToken) {
        m_tokens.refreshToken = renewed.refreshToken;
        saveTokens();
      }
      return true;
    }
    case FlowOutcome::Unanswered:
      throw CloudContactsError(QStringLiteral("%1 cannot be reached to renew the sign-in: %2")
                                   .arg(m_service.name, outcome.reason));
    default:
      if (isRefusal(outcome.status)) return false;
      throw CloudContactsError(
          QStringLiteral("%1 refused to renew the sign-in (%2).")
              .arg(m_service.name, statusText(outcome.status, outcome.reason)));
  }
}

void CloudContacts::doAuth() {
  if (!m_signInWindow)
    throw std::logic_error("The cloud contacts component has no sign-in window.");
  requireApp();
  OAuthFlow flow(m_service, client());
  FlowOutcome outcome;
  Record(flow, outcome, [this] { emit signInEnded(); });
  const QUrl address = flow.startSignIn();
  // The tokens held were found wanting; the stored ones stay until the sign-in has an outcome.
  m_tokens = {};
  m_signInWindow(*this, address);
  switch (outcome.kind) {
    case FlowOutcome::Granted:
      m_tokens = flow.tokens();
      emit receivedAccessToken();
      break;
    case FlowOutcome::Denied:
      clearTokens();
      emit accessDenied();
      break;
    case FlowOutcome::Refused:
      throw CloudContactsError(
          QStringLiteral("The sign-in to %1 failed. %2")
              .arg(m_service.name, outcome.status == 0
                                       ? outcome.reason
                                       : statusText(outcome.status, outcome.reason)));
    case FlowOutcome::Unanswered:
      throw CloudContactsError(QStringLiteral("%1 cannot be reached to complete the sign-in: %2")
                                   .arg(m_service.name, outcome.reason));
    case FlowOutcome::Pending:
      break;  // cancelled: the stored tokens stay as they were
  }
}

UserProfile CloudContacts::getUserInfo() {
  if (m_tokens.accessToken.isEmpty() || m_service.userInfoUrl.isEmpty()) return {};
  const QString purpose = QStringLiteral("the account's profile");
  const HttpAnswer answer = get(m_service.userInfoUrl, purpose);
  if (!answer.succeeded()) raiseRefused(answer, purpose);
  return {answer.json().value(m_service.emailField).toString()};
}

OAuthClient CloudContacts::client() const {
  return {m_key, m_secret, m_redirectAddress};
}

void CloudContacts::requireApp() const {
  if (m_key.isEmpty())
    throw CloudContactsError(
        QStringLiteral("The application key for %1 is empty.").arg(m_service.name));
}

HttpAnswer CloudContacts::get(const QUrl& address, const QString& purpose) {
  QNetworkRequest request(address);
  request.setRawHeader("Authorization", "Bearer " + m_tokens.accessToken.toUtf8());
  request.setRawHeader("Accept", "application/json");
  const HttpAnswer answer = awaitAnswer(m_network.get(request));
  if (answer.status == 0) {
    throw CloudContactsError(QStringLiteral("%1 cannot be reached for %2: %3")
                                 .arg(m_service.name, purpose, answer.errorText));
  }
  return answer;
}

void CloudContacts::raiseRefused(const HttpAnswer& answer, const QString& purpose) const {
  throw CloudContactsError(
      QStringLiteral("%1 refused %2 (%3).")
          .arg(m_service.name, purpose, statusText(answer.status, answer.serviceError())));
}
