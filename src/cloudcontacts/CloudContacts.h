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
  QString firstName;
  QString lastName;
};

struct UserProfile {
  QString email;
};

class CloudContacts : public QObject {
  Q_OBJECT
 public:
  // Sends the user to the sign-in page at the address (their own browser) and waits modally;
  // returns when the window has closed. The window closes itself on signInEnded.
  using SignInWindow = std::function<void(CloudContacts& component, const QUrl& address)>;

  explicit CloudContacts(const ContactsService& service, QObject* parent = nullptr);

  const ContactsService& service() const { return m_service; }

  // App.Key, App.Secret and the redirect address registered for the application.
  void setApp(const QString& key, const QString& secret, const QString& redirectAddress = {});
  // PersistTokens: the full Windows path of the settings file and the token section.
  void setPersistTokens(const QString& fileName, const QString& section);
  void setSignInWindow(SignInWindow window) { m_signInWindow = std::move(window); }

  void loadTokens();
  // Writes nothing while no file or section is set.
  void saveTokens();
  void clearTokens();
  const OAuthTokens& tokens() const { return m_tokens; }

  // True only when the service accepts the current access token.
  bool testTokens();
  // A new access token with the stored refresh token; false when there is none or it is refused.
  bool refreshAccess();
  // Listens for the redirect, drops the tokens held in memory and shows the sign-in window. Emits
  // receivedAccessToken (the new tokens held, to be saved) or accessDenied (the tokens emptied and
  // saved) before returning, or neither when the window was closed without finishing, which leaves
  // the stored tokens alone; a sign-in the service fails raises and also leaves them alone.
  void doAuth();
  // The signed-in account's profile; empty while no access token is held.
  UserProfile getUserInfo();
  std::vector<Contact> getContacts();                      // every contact
  std::vector<Contact> getContacts(int first, int count);  // one page

 signals:
  void receivedAccessToken();
  void accessDenied();
  void signInEnded();

 private:
  OAuthClient client() const;
  void requireApp() const;
  HttpAnswer get(const QUrl& address, const QString& purpose);
  [[noreturn]] void raiseRefused(const HttpAnswer& answer, const QString& purpose) const;
  std::vector<Contact> listContacts(QUrl address, bool onePage);
  std::optional<QUrl> nextPage(const QJsonObject& page, const QUrl& current) const;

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
