#pragma once
// Qt NetworkAuth's authorization-code flow set up for one contacts service, completed where
// Qt 6.4 leaves gaps: PKCE, form values encoded exactly once (the flow passes the received code
// on still percent-encoded), and an outcome when the token endpoint refuses a request or does
// not answer (the flow reports neither). A build without Qt NetworkAuth (RL_HAVE_NETWORKAUTH 0,
// as the Windows cross-build) has the same class, which says so when a sign-in is started.
#if RL_HAVE_NETWORKAUTH
#include <QAbstractOAuth>
#endif
#include <QMultiMap>
#include <QObject>
#include <QUrl>
#include <QVariant>

#include "cloudcontacts/ContactsServices.h"
#include "cloudcontacts/TokenStore.h"

class QNetworkAccessManager;
class QNetworkReply;
class QOAuth2AuthorizationCodeFlow;

struct TOAuthClient {
  QString Key;
  QString Secret;
  QString RedirectAddress;  // registered for the application; empty sends the listener's
};

class TOAuthFlow : public QObject {
  Q_OBJECT
 public:
  TOAuthFlow(const TContactsService& service, const TOAuthClient& client);
  // Ends a request still under way without a word: Qt's flow would otherwise hand its late
  // answer to a reply handler that is gone.
  ~TOAuthFlow() override;

  // Starts the redirect listener on 127.0.0.1 at the service's callback port and returns the
  // address of the sign-in page, for the user's own browser. Raises ECloudContactsError when the
  // port cannot be had.
  QUrl StartSignIn();
  void StartRefresh(const QString& refreshToken);
  TOAuthTokens Tokens() const;

 signals:
  void Granted();
  void Denied();  // the user refused access on the sign-in page
  // The service refused the request (status 0: refused on the sign-in page for another reason).
  void Refused(int status, const QString& reason);
  void Unanswered(const QString& reason);

 private:
#if RL_HAVE_NETWORKAUTH
  void ModifyParameters(QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant>* parameters);
#endif
  void AuthorizationParameters(QMultiMap<QString, QVariant>& parameters) const;
  void TokenParameters(QMultiMap<QString, QVariant>& parameters) const;
  void CallbackError(const QString& error, const QString& description);
  void TokenReplyFinished(QNetworkReply* reply);
  void CheckGranted(int status);

  const TContactsService& FService;
  TOAuthClient FClient;
  QNetworkAccessManager* FNetwork;  // the flow's own; its replies go with it
  QOAuth2AuthorizationCodeFlow* FFlow;
  QString FVerifier;  // PKCE
  QString FRedirect;  // the redirect address the sign-in sent
  QUrl FSignInAddress;
};
