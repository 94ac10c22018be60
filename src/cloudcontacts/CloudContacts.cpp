#include "cloudcontacts/CloudContacts.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <stdexcept>

#include "cloudcontacts/CloudContactsError.h"

namespace {

// How a flow ended, recorded by its signals.
struct TFlowOutcome {
  enum { Pending, Granted, Denied, Refused, Unanswered } Kind = Pending;
  int Status = 0;
  QString Reason;
};

// Records the first outcome of the flow and calls ended then.
void Record(TOAuthFlow& flow, TFlowOutcome& outcome, const std::function<void()>& ended) {
  auto settle = [&outcome, ended](TFlowOutcome result) {
    if (outcome.Kind != TFlowOutcome::Pending) return;
    outcome = std::move(result);
    ended();
  };
  QObject::connect(&flow, &TOAuthFlow::Granted, [settle] { settle({TFlowOutcome::Granted}); });
  QObject::connect(&flow, &TOAuthFlow::Denied, [settle] { settle({TFlowOutcome::Denied}); });
  QObject::connect(&flow, &TOAuthFlow::Refused, [settle](int status, const QString& reason) {
    settle({TFlowOutcome::Refused, status, reason});
  });
  QObject::connect(&flow, &TOAuthFlow::Unanswered, [settle](const QString& reason) {
    settle({TFlowOutcome::Unanswered, 0, reason});
  });
}

QString StatusText(int status, const QString& said) {
  return QStringLiteral("HTTP %1%2")
      .arg(status)
      .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said);
}

}  // namespace

TCloudContacts::TCloudContacts(const TContactsService& service, QObject* parent)
    : QObject(parent), FService(service) {
  setObjectName(service.ComponentName);
  PrepareNetwork(FNetwork);
}

void TCloudContacts::SetApp(const QString& key, const QString& secret,
                            const QString& redirectAddress) {
  FKey = key;
  FSecret = secret;
  FRedirectAddress = redirectAddress;
}

void TCloudContacts::SetPersistTokens(const QString& fileName, const QString& section) {
  FTokenFile = fileName;
  FTokenSection = section;
}

void TCloudContacts::LoadTokens() {
  if (FTokenFile.isEmpty() || FTokenSection.isEmpty()) return;
  FTokens = TTokenStore(FTokenFile, FTokenSection).Load();
}

void TCloudContacts::SaveTokens() {
  if (FTokenFile.isEmpty() || FTokenSection.isEmpty()) return;
  TTokenStore(FTokenFile, FTokenSection).Save(FTokens);
}

void TCloudContacts::ClearTokens() {
  FTokens = {};
  SaveTokens();
}

bool TCloudContacts::TestTokens() {
  if (FTokens.AccessToken.isEmpty()) return false;
  const QString purpose = QStringLiteral("the test of the sign-in");
  const THttpAnswer answer = Get(FService.TokenTestUrl, purpose);
  if (answer.Succeeded()) return true;
  if (answer.Refused()) return false;
  RaiseRefused(answer, purpose);
}

bool TCloudContacts::RefreshAccess() {
  if (FTokens.RefreshToken.isEmpty()) return false;
  RequireApp();
  TOAuthFlow flow(FService, Client());
  TFlowOutcome outcome;
  QEventLoop loop;
  Record(flow, outcome, [&loop] { loop.quit(); });
  flow.StartRefresh(FTokens.RefreshToken);
  if (outcome.Kind == TFlowOutcome::Pending) loop.exec(QEventLoop::ExcludeUserInputEvents);
  switch (outcome.Kind) {
    case TFlowOutcome::Granted: {
      const TOAuthTokens renewed = flow.Tokens();
      FTokens.AccessToken = renewed.AccessToken;
      FTokens.ExpiresAt = renewed.ExpiresAt;
      if (!renewed.RefreshToken.isEmpty()) FTokens.RefreshToken = renewed.RefreshToken;
      return true;
    }
    case TFlowOutcome::Unanswered:
      throw ECloudContactsError(QStringLiteral("%1 cannot be reached to renew the sign-in: %2")
                                    .arg(FService.Name, outcome.Reason));
    default:
      if (IsRefusal(outcome.Status)) return false;
      throw ECloudContactsError(
          QStringLiteral("%1 refused to renew the sign-in (%2).")
              .arg(FService.Name, StatusText(outcome.Status, outcome.Reason)));
  }
}

void TCloudContacts::DoAuth() {
  if (!FSignInWindow) throw std::logic_error("The cloud contacts component has no sign-in window.");
  RequireApp();
  TOAuthFlow flow(FService, Client());
  TFlowOutcome outcome;
  Record(flow, outcome, [this] { emit SignInEnded(); });
  const QUrl address = flow.StartSignIn();
  // The tokens held were found wanting; the stored ones stay until the sign-in has an outcome.
  FTokens = {};
  FSignInWindow(*this, address);
  switch (outcome.Kind) {
    case TFlowOutcome::Granted:
      FTokens = flow.Tokens();
      emit ReceivedAccessToken();
      break;
    case TFlowOutcome::Denied:
      ClearTokens();
      emit AccessDenied();
      break;
    case TFlowOutcome::Refused:
      throw ECloudContactsError(
          QStringLiteral("The sign-in to %1 failed. %2")
              .arg(FService.Name, outcome.Status == 0
                                      ? outcome.Reason
                                      : StatusText(outcome.Status, outcome.Reason)));
    case TFlowOutcome::Unanswered:
      throw ECloudContactsError(QStringLiteral("%1 cannot be reached to complete the sign-in: %2")
                                    .arg(FService.Name, outcome.Reason));
    case TFlowOutcome::Pending:
      break;  // cancelled: the stored tokens stay as they were
  }
}

TUserProfile TCloudContacts::GetUserInfo() {
  if (FTokens.AccessToken.isEmpty() || FService.UserInfoUrl.isEmpty()) return {};
  const QString purpose = QStringLiteral("the account's profile");
  const THttpAnswer answer = Get(FService.UserInfoUrl, purpose);
  if (!answer.Succeeded()) RaiseRefused(answer, purpose);
  return {answer.Json().value(FService.EmailField).toString()};
}

TOAuthClient TCloudContacts::Client() const {
  return {FKey, FSecret, FRedirectAddress};
}

void TCloudContacts::RequireApp() const {
  if (FKey.isEmpty())
    throw ECloudContactsError(
        QStringLiteral("The application key for %1 is empty.").arg(FService.Name));
}

THttpAnswer TCloudContacts::Get(const QUrl& address, const QString& purpose) {
  QNetworkRequest request(address);
  request.setRawHeader("Authorization", "Bearer " + FTokens.AccessToken.toUtf8());
  request.setRawHeader("Accept", "application/json");
  const THttpAnswer answer = AwaitAnswer(FNetwork.get(request));
  if (answer.Status == 0) {
    throw ECloudContactsError(QStringLiteral("%1 cannot be reached for %2: %3")
                                  .arg(FService.Name, purpose, answer.ErrorText));
  }
  return answer;
}

void TCloudContacts::RaiseRefused(const THttpAnswer& answer, const QString& purpose) const {
  throw ECloudContactsError(
      QStringLiteral("%1 refused %2 (%3).")
          .arg(FService.Name, purpose, StatusText(answer.Status, answer.ServiceError())));
}
