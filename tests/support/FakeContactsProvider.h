#pragma once
// A small OAuth 2.0 and contacts provider for the tests, on 127.0.0.1 at a free port: a sign-in
// page (a form that a browser submits by itself) whose consent answers with the redirect, a token
// endpoint, user info, token tests and the contact listings of the three services, each at a
// path of its own. It logs every request, and can play the browser that submits the sign-in
// form and follows the redirect to the program's listener.
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QNetworkAccessManager>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <functional>
#include <map>
#include <vector>

struct FakeRequest {
  QString method;
  QString path;
  QUrlQuery query;                           // of the address
  QUrlQuery form;                            // of a form body
  QString bearer;                            // the access token sent
  QString value(const QString& name) const;  // from the query or the form, fully decoded
};

// A name is a string, null, or left out (undefined).
struct FakeContact {
  QJsonValue first;
  QJsonValue last;
};

struct FakeTokens {
  QString access;
  QString refresh;
};

class FakeContactsProvider : public QObject {
 public:
  // The cipher key the tests seal and encipher under.
  static constexpr char kCipherKey[] = "00112233445566778899AABBCCDDEEFF01234567";
  static constexpr int kGooglePageLimit = 3;  // pages smaller than asked, to make the client page

  FakeContactsProvider();
  ~FakeContactsProvider() override;

  // Sends every service here (callback ports free on loopback, the Outlook application's
  // registered redirect on localhost) and registers the client, enciphered under kCipherKey:
  // writes both files and names them and the key in the environment.
  void install();

  QUrl url(const QString& path) const;
  quint16 callbackPort(int service) const { return service == 0 ? m_googlePort : m_microsoftPort; }
  QString outlookRedirect() const;

  const QString clientId = QStringLiteral("rl-client.apps");
  // Characters a form body must encode.
  const QString clientSecret = QStringLiteral("s3cret+/&=%value");
  QString email = QStringLiteral("admin@example.test");
  bool refuseSignIn = false;  // the consent answers with an error:
  QString signInError = QStringLiteral("access_denied");
  QString refusalDescription;  // and this description
  bool forgeState = false;     // the consent answers with a state of its own
  bool holdSignIn = false;     // the sign-in page waits for a user who never submits it
  bool refuseCodes = false;    // the token endpoint refuses every code
  QString codeRefusal = QStringLiteral("Malformed auth code.");
  int tokenDelayMs = 0;              // the token endpoint answers this late
  bool rotateRefreshTokens = false;  // a refresh hands out a new refresh token, revoking the old
  std::vector<FakeContact> contacts;
  QList<FakeRequest> requests;
  QString servedPage;  // what the listener last answered the browser played by browse()

  // Tokens as a finished sign-in hands them out.
  FakeTokens issueTokens();
  // Access tokens expire; refresh tokens stay good.
  void expireAccessTokens() { m_accessTokens.clear(); }
  QList<FakeRequest> requestsTo(const QString& path) const;

  // Plays the browser: opens the sign-in page, submits its form, lets alter change the redirect
  // the consent answers, and follows that to the listener; done runs once the listener has
  // answered.
  void browse(const QUrl& signInAddress, std::function<void(QUrl&)> alter = {},
              std::function<void()> done = {});

 private:
  struct Reply {
    int status;
    QJsonObject body;
    QUrl location;
    QByteArray html;  // sent in place of the JSON body
  };
  struct IssuedCode {
    QString redirect;
    QString challenge;
  };

  void accept();
  void read(QTcpSocket* socket);
  Reply route(const FakeRequest& request);
  Reply signInPage(const FakeRequest& request) const;
  Reply consent(const FakeRequest& request);
  Reply tokenEndpoint(const FakeRequest& request);
  Reply exchangeCode(const FakeRequest& request);
  Reply googlePage(const FakeRequest& request) const;
  Reply outlookPage(const FakeRequest& request) const;
  Reply livePage() const;

  QTcpServer m_server;
  QTemporaryDir m_folder;
  QNetworkAccessManager m_browser;
  std::map<QTcpSocket*, QByteArray> m_buffers;
  std::map<QString, IssuedCode> m_codes;
  QSet<QString> m_accessTokens;
  QSet<QString> m_refreshTokens;
  int m_issued = 0;
  quint16 m_googlePort = 0;
  quint16 m_microsoftPort = 0;
};

// A port on 127.0.0.1 that nothing listens on at the moment.
quint16 freeLoopbackPort();
