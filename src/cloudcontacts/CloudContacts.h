#pragma once
// A cloud contacts component: one online contacts service's sign-in (OAuth 2.0 authorization
// code), its tokens kept in the token section of ContactsSync.ini, and the requests the Contacts
// Sync dialog makes. Requests block until the service answers; failures raise
// ECloudContactsError (EFileError for the tokens' file).
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

#include "cloudcontacts/ContactsServices.h"
#include "cloudcontacts/HttpExchange.h"
#include "cloudcontacts/OAuthFlow.h"
#include "cloudcontacts/TokenStore.h"

struct TContact {
  QString FirstName;
  QString LastName;
};

struct TUserProfile {
  QString Email;
};

class TCloudContacts : public QObject {
  Q_OBJECT
 public:
  // Sends the user to the sign-in page at the address (their own browser) and waits modally;
  // returns when the window has closed. The window closes itself on SignInEnded.
  using TSignInWindow = std::function<void(TCloudContacts& component, const QUrl& address)>;

  explicit TCloudContacts(const TContactsService& service, QObject* parent = nullptr);

  const TContactsService& Service() const { return FService; }

  // App.Key, App.Secret and the redirect address registered for the application.
  void SetApp(const QString& key, const QString& secret, const QString& redirectAddress = {});
  // PersistTokens: the full Windows path of the settings file and the token section.
  void SetPersistTokens(const QString& fileName, const QString& section);
  void SetSignInWindow(TSignInWindow window) { FSignInWindow = std::move(window); }

  void LoadTokens();
  // Writes nothing while no file or section is set.
  void SaveTokens();
  void ClearTokens();
  const TOAuthTokens& Tokens() const { return FTokens; }

  // True only when the service accepts the current access token.
  bool TestTokens();
  // A new access token with the stored refresh token; false when there is none or it is refused.
  bool RefreshAccess();
  // Listens for the redirect, drops the tokens held in memory and shows the sign-in window. Emits ReceivedAccessToken (the new
  // tokens held, to be saved) or AccessDenied (the tokens emptied and saved) before returning, or
  // neither when the window was closed without finishing, which leaves the stored tokens alone;
  // a sign-in the service fails raises and also leaves them alone.
  void DoAuth();
  // The signed-in account's profile; empty while no access token is held.
  TUserProfile GetUserInfo();
  std::vector<TContact> GetContacts();                      // every contact
  std::vector<TContact> GetContacts(int first, int count);  // one page

 signals:
  void ReceivedAccessToken();
  void AccessDenied();
  void SignInEnded();

 private:
  TOAuthClient Client() const;
  void RequireApp() const;
  THttpAnswer Get(const QUrl& address, const QString& purpose);
  [[noreturn]] void RaiseRefused(const THttpAnswer& answer, const QString& purpose) const;
  std::vector<TContact> ListContacts(QUrl address, bool onePage);
  std::optional<QUrl> NextPage(const QJsonObject& page, const QUrl& current) const;

  TContactsService FService;
  QString FKey;
  QString FSecret;
  QString FRedirectAddress;
  QString FTokenFile;
  QString FTokenSection;
  TOAuthTokens FTokens;
  TSignInWindow FSignInWindow;
  QNetworkAccessManager FNetwork;
};
