#include "cloudcontacts/CloudContacts.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <stdexcept>

#include "cloudcontacts/CloudContactsError.h"

namespace {

// How a flow ended, recorded by its signals.
struct FlowOutcome {
  enum { Pending, Granted, Denied, Refused, Unanswered } Kind = Pending;
  int Status = 0;
  QString Reason;
};

// Records the first outcome of the flow and calls ended then.
void Record(OAuthFlow& flow, FlowOutcome& outcome, const std::function<void()>& ended) {
  auto settle = [&outcome, ended](FlowOutcome result) {
    if (outcome.Kind != FlowOutcome::Pending) return;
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
  setObjectName(service.ComponentName);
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
  if (m_tokens.AccessToken.isEmpty()) return false;
  const QString purpose = QStringLiteral("the test of the sign-in");
  const HttpAnswer answer = get(m_service.TokenTestUrl, purpose);
  if (answer.succeeded()) return true;
  if (answer.refused()) return false;
  raiseRefused(answer, purpose);
}

bool CloudContacts::refreshAccess() {
  if (m_tokens.RefreshToken.isEmpty()) return false;
  requireApp();
  OAuthFlow flow(m_service, client());
  FlowOutcome outcome;
  QEventLoop loop;
  Record(flow, outcome, [&loop] { loop.quit(); });
  flow.startRefresh(m_tokens.RefreshToken);
  if (outcome.Kind == FlowOutcome::Pending) loop.exec(QEventLoop::ExcludeUserInputEvents);
  switch (outcome.Kind) {
    case FlowOutcome::Granted: {
      const OAuthTokens renewed = flow.tokens();
      m_tokens.AccessToken = renewed.AccessToken;
      m_tokens.ExpiresAt = renewed.ExpiresAt;
      // A service that rotates refresh tokens has let go of the old one: the new one is stored
      // at once, or the next refresh would fail.
      if (!renewed.RefreshToken.isEmpty() && renewed.RefreshToken != m_tokens.RefreshToken) {
        m_tokens.RefreshToken = renewed.RefreshToken;
        saveTokens();
      }
      return true;
    }
    case FlowOutcome::Unanswered:
      throw CloudContactsError(QStringLiteral("%1 cannot be reached to renew the sign-in: %2")
                                   .arg(m_service.Name, outcome.Reason));
    default:
      if (isRefusal(outcome.Status)) return false;
      throw CloudContactsError(
          QStringLiteral("%1 refused to renew the sign-in (%2).")
              .arg(m_service.Name, statusText(outcome.Status, outcome.Reason)));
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
  switch (outcome.Kind) {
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
              .arg(m_service.Name, outcome.Status == 0
                                       ? outcome.Reason
                                       : statusText(outcome.Status, outcome.Reason)));
    case FlowOutcome::Unanswered:
      throw CloudContactsError(QStringLiteral("%1 cannot be reached to complete the sign-in: %2")
                                   .arg(m_service.Name, outcome.Reason));
    case FlowOutcome::Pending:
      break;  // cancelled: the stored tokens stay as they were
  }
}

UserProfile CloudContacts::getUserInfo() {
  if (m_tokens.AccessToken.isEmpty() || m_service.UserInfoUrl.isEmpty()) return {};
  const QString purpose = QStringLiteral("the account's profile");
  const HttpAnswer answer = get(m_service.UserInfoUrl, purpose);
  if (!answer.succeeded()) raiseRefused(answer, purpose);
  return {answer.json().value(m_service.EmailField).toString()};
}

OAuthClient CloudContacts::client() const {
  return {m_key, m_secret, m_redirectAddress};
}

void CloudContacts::requireApp() const {
  if (m_key.isEmpty())
    throw CloudContactsError(
        QStringLiteral("The application key for %1 is empty.").arg(m_service.Name));
}

HttpAnswer CloudContacts::get(const QUrl& address, const QString& purpose) {
  QNetworkRequest request(address);
  request.setRawHeader("Authorization", "Bearer " + m_tokens.AccessToken.toUtf8());
  request.setRawHeader("Accept", "application/json");
  const HttpAnswer answer = awaitAnswer(m_network.get(request));
  if (answer.Status == 0) {
    throw CloudContactsError(QStringLiteral("%1 cannot be reached for %2: %3")
                                 .arg(m_service.Name, purpose, answer.ErrorText));
  }
  return answer;
}

void CloudContacts::raiseRefused(const HttpAnswer& answer, const QString& purpose) const {
  throw CloudContactsError(
      QStringLiteral("%1 refused %2 (%3).")
          .arg(m_service.Name, purpose, statusText(answer.Status, answer.serviceError())));
}
