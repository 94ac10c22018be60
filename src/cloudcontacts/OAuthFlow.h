#pragma once
// The OAuth 2.0 authorization-code grant (RFC 6749 section 4.1) with PKCE (RFC 7636, S256) and
// the token refresh (section 6) for one contacts service, on Qt Network alone, so that every
// build signs in the same way: the sign-in page's address for the user's own browser, the
// loopback listener its answer comes back to, and the form-encoded token requests.
#include <QObject>
#include <QUrl>
#include <QUrlQuery>
#include <QVariantMap>

#include "cloudcontacts/ContactsServices.h"
#include "cloudcontacts/TokenStore.h"

class QNetworkAccessManager;
class QNetworkReply;

using FormField = std::pair<QString, QString>;
using FormFields = QList<FormField>;  // names and values as they are, in order

struct OAuthClient {
  QString key;
  QString secret;
  QString redirectAddress;  // registered for the application; empty sends the listener's
};

class OAuthFlow : public QObject {
  Q_OBJECT
 public:
  OAuthFlow(const ContactsService& service, const OAuthClient& client);
  // Ends a request still under way without a word.
  ~OAuthFlow() override;

  // Starts the redirect listener on 127.0.0.1 at the service's callback port and returns the
  // address of the sign-in page, for the user's own browser. Raises CloudContactsError when the
  // port cannot be had or the service's addresses are not secure.
  QUrl startSignIn();
  void startRefresh(const QString& refreshToken);
  OAuthTokens tokens() const { return m_tokens; }

 signals:
  void granted();
  void denied();  // the user refused access on the sign-in page
  // The service refused the request (status 0: refused on the sign-in page for another reason).
  void refused(int status, const QString& reason);
  void unanswered(const QString& reason);

 private:
  QUrl signInAddress(const QString& state) const;
  void callback(const QVariantMap& values);
  void requestTokens(FormFields form);
  void tokenAnswer(QNetworkReply* reply);

  const ContactsService& m_service;
  OAuthClient m_client;
  QNetworkAccessManager* m_network;  // the flow's own; its replies go with it
  QString m_verifier;                // PKCE
  QString m_redirect;                // the redirect address the sign-in sent
  OAuthTokens m_tokens;
};

// Raises CloudContactsError unless the address is HTTPS, or HTTP to this computer (a test
// provider on loopback): codes, secrets and tokens never cross a network in the clear.
void requireSecureAddress(const QUrl& address, const QString& serviceName);
