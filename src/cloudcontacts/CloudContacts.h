#pragma once
// A cloud contacts component: one online contacts service's sign-in (OAuth 2.0 authorization
// code), its tokens kept in the token section of ContactsSync.ini, and the requests the Contacts
// Sync dialog makes. Requests block until the service answers; failures raise
// CloudContactsError (FileError for the tokens' file).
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

struct Contact {
  QString FirstName;
  QString LastName;
};

struct UserProfile {
  QString Email;
};

class CloudContacts : public QObject {
  Q_OBJECT
 public:
  // Sends the user to the sign-in page at the address (their own browser) and waits modally;
  // returns when the window has closed. The window closes itself on SignInEnded.
  using SignInWindow = std::function<void(CloudContacts& component, const QUrl& address)>;

  explicit CloudContacts(const ContactsService& service, QObject* parent = nullptr);

  const ContactsService& Service() const { return m_service; }

  // App.Key, App.Secret and the redirect address registered for the application.
  void SetApp(const QString& key, const QString& secret, const QString& redirectAddress = {});
  // PersistTokens: the full Windows path of the settings file and the token section.
  void SetPersistTokens(const QString& fileName, const QString& section);
  void SetSignInWindow(SignInWindow window) { m_signInWindow = std::move(window); }

  void LoadTokens();
  // Writes nothing while no file or section is set.
  void SaveTokens();
  void ClearTokens();
  const OAuthTokens& Tokens() const { return m_tokens; }

  // True only when the service accepts the current access token.
  bool TestTokens();
  // A new access token with the stored refresh token; false when there is none or it is refused.
  bool RefreshAccess();
  // Listens for the redirect, drops the tokens held in memory and shows the sign-in window. Emits
  // ReceivedAccessToken (the new tokens held, to be saved) or AccessDenied (the tokens emptied and
  // saved) before returning, or neither when the window was closed without finishing, which leaves
  // the stored tokens alone; a sign-in the service fails raises and also leaves them alone.
  void DoAuth();
  // The signed-in account's profile; empty while no access token is held.
  UserProfile GetUserInfo();
  std::vector<Contact> GetContacts();                      // every contact
  std::vector<Contact> GetContacts(int first, int count);  // one page

 signals:
  void ReceivedAccessToken();
  void AccessDenied();
  void SignInEnded();

 private:
  OAuthClient Client() const;
  void RequireApp() const;
  HttpAnswer Get(const QUrl& address, const QString& purpose);
  [[noreturn]] void RaiseRefused(const HttpAnswer& answer, const QString& purpose) const;
  std::vector<Contact> ListContacts(QUrl address, bool onePage);
  std::optional<QUrl> NextPage(const QJsonObject& page, const QUrl& current) const;

  ContactsService m_service;
  QString m_key;
  QString m_secret;
  QString m_redirectAddress;
  QString m_tokenFile;
  QString m_tokenSection;
  OAuthTokens m_tokens;
  SignInWindow m_signInWindow;
  QNetworkAccessManager m_network;
};
